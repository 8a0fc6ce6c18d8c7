#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace kiln {

// Listeners added in code (a button's click, an AR camera frame). Each runs through the engine's safe call
// on behalf of the component that raises the event, so one that throws is logged and the others still
// run. Listeners added or removed while the event runs take effect from the next call.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns a token for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({nextToken_, std::move(listener)});
        return nextToken_++;
    }
    void RemoveListener(int token) {
        std::erase_if(listeners_, [token](const Entry& entry) { return entry.token == token; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(const Component& owner, Args... args) {
        const std::vector<Entry> calls = listeners_;
        for (const Entry& entry : calls) {
            if (!entry.listener) {
                continue;
            }
            owner.engine().SafeCall(owner, [&] { entry.listener(args...); });
        }
    }

private:
    struct Entry {
        int token;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextToken_ = 1;
};

}  // namespace kiln
