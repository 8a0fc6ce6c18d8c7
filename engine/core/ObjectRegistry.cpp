/*
 * Hands out slots to objects and recycles them through a free list. Raising a slot's generation
 * when its object leaves makes old handles fail in Resolve, even after another object takes the
 * same index.
 */
#include "engine/core/ObjectRegistry.h"

namespace kiln {

ObjectHandle ObjectRegistry::Register(Object& object) {
    // Registering twice keeps the first handle, so existing Refs stay good.
    if (object.registry_ != nullptr) {
        return object.handle_;
    }
    std::uint32_t index = 0;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Slot& slot = slots_[index];
    slot.object = &object;
    object.handle_ = ObjectHandle{index, slot.generation};
    object.registry_ = this;
    ++live_;
    return object.handle_;
}

void ObjectRegistry::Unregister(Object& object) {
    if (object.registry_ != this) {
        return;
    }
    Slot& slot = slots_[object.handle_.index];
    if (slot.object == &object) {
        slot.object = nullptr;
        // Generation 0 is reserved for "no object", so skip it on wrap.
        slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
        free_.push_back(object.handle_.index);
        --live_;
    }
    object.registry_ = nullptr;
}

void ObjectRegistry::Clear() {
    for (Slot& slot : slots_) {
        if (slot.object != nullptr) {
            // Cuts the back pointer so that an object destroyed later does not call into this
            // registry.
            slot.object->registry_ = nullptr;
            slot.object = nullptr;
            ++slot.generation;
        }
    }
    free_.clear();
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        // Every slot is empty now, so all indices are free; with three slots, the next Register
        // takes index 2.
        free_.push_back(i);
    }
    live_ = 0;
}

}  // namespace kiln
