#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace kiln {

// Generation-checked table of every live Object of one Engine. A Ref keeps the registry alive through a
// shared pointer, so a Ref that outlives its Engine reads null instead of dangling.
class ObjectRegistry : public std::enable_shared_from_this<ObjectRegistry> {
public:
    ObjectHandle Register(Object& object);
    void Unregister(Object& object);
    Object* Resolve(ObjectHandle handle) const {
        if (handle.index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    // Called when the Engine goes: every Ref reads null from then on.
    void Clear();
    std::size_t liveCount() const { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace kiln
