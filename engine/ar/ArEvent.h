#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace kiln {

// An event of an AR manager (camera frames, planes, detections). Each listener runs through the engine's
// safe call on behalf of the manager, so one that throws is logged and the others still run; listeners
// added or removed while it runs take effect from the next call.
template <class... Args>
class ArEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns a token for Remove.
    int Add(Listener listener) {
        listeners_.push_back({nextToken_, std::move(listener)});
        return nextToken_++;
    }
    void Remove(int token) {
        std::erase_if(listeners_, [token](const Entry& entry) { return entry.token == token; });
    }
    void Clear() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(const Component& owner, Args... args) {
        const std::vector<Entry> calls = listeners_;
        for (const Entry& entry : calls) {
            if (entry.listener) {
                owner.engine().SafeCall(owner, [&] { entry.listener(args...); });
            }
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
