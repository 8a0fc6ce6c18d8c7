#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Connection.h"

namespace kiln {

// What every Listeners registry keeps, whatever its listeners take: the slots in the order they were
// added, found by the id their connection holds. A registry shares it with its connections weakly, so a
// connection that outlives the registry finds nothing; a call in progress holds it strongly, so a
// listener may end the registry it is called from. Main thread only.
class ListenerTable : public std::enable_shared_from_this<ListenerTable> {
public:
    // One listener; the registry's own slot type adds the callable.
    struct Slot {
        virtual ~Slot() = default;
        std::uint64_t id = 0;
        bool connected = true;
    };

    // A call over the slots there were when it began. While any call runs, removed slots are only marked,
    // so the walk's indexes hold and the listener being called stays alive; the last call to end drops
    // them.
    class Walk {
    public:
        explicit Walk(std::shared_ptr<ListenerTable> table);
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        std::size_t count() const { return count_; }
        // Null for a slot removed since the walk began.
        Slot* at(std::size_t index) const;

    private:
        std::shared_ptr<ListenerTable> table_;
        std::size_t count_;
    };

    Connection Add(std::unique_ptr<Slot> slot);
    void Remove(std::uint64_t id);
    void RemoveAll();
    bool Contains(std::uint64_t id) const;
    std::size_t size() const { return live_; }

private:
    void DropRemoved();

    std::vector<std::unique_ptr<Slot>> slots_;
    std::uint64_t nextId_ = 1;
    std::size_t live_ = 0;
    int walks_ = 0;
};

}  // namespace kiln
