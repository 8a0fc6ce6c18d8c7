#pragma once

#include <cstdint>
#include <memory>

namespace kiln {

class ListenerTable;

// A listener's place in a registry (Listeners): while the connection lives, the listener is called; when
// it goes, or on Disconnect, the listener is removed. It may outlive its registry, and a listener may
// disconnect itself or any other in the middle of a call. Move-only; main thread only.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    void Disconnect();
    // False once disconnected, once its registry is gone, and for a connection that never had a listener.
    bool connected() const;

private:
    friend class ListenerTable;
    template <class... Args>
    friend class Listeners;
    // Leaves the listener in place for the rest of the registry's life.
    void Release() { table_.reset(); }
    Connection(std::weak_ptr<ListenerTable> table, std::uint64_t id);

    std::weak_ptr<ListenerTable> table_;
    std::uint64_t id_ = 0;
};

}  // namespace kiln
