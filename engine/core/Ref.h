#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/NullRefError.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

namespace kiln {

// A handle to a GameObject, Component or asset that reads null once the target is gone, never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}            // NOLINT(google-explicit-constructor): a null Ref reads like nullptr
    Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target) {                  // NOLINT(google-explicit-constructor)
        if (target == nullptr || target->registry() == nullptr) {
            return;
        }
        handle_ = target->handle();
        registry_ = target->registry()->shared_from_this();
    }
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other)
        : Ref(other.get()) {}  // NOLINT(google-explicit-constructor)

    T* get() const {
        if (!registry_) {
            return nullptr;
        }
        return static_cast<T*>(registry_->Resolve(handle_));
    }
    T& operator*() const { return Checked(); }
    T* operator->() const { return &Checked(); }
    explicit operator bool() const { return get() != nullptr; }

    // Equal when both name the same target; two Refs whose targets are gone compare by the old target.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return handle_ == other.handle() && registry_.get() == other.registryPtr();
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    ObjectHandle handle() const { return handle_; }
    const ObjectRegistry* registryPtr() const { return registry_.get(); }

private:
    T& Checked() const {
        T* target = get();
        if (target == nullptr) {
            throw NullRefError("Ref: the object is null or has been destroyed");
        }
        return *target;
    }

    ObjectHandle handle_;
    std::shared_ptr<ObjectRegistry> registry_;
};

// A Ref of a base type turned into one of a derived type; null when the target is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.get()));
}

}  // namespace kiln
