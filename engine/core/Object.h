#pragma once

#include <cstdint>

namespace kiln {

class ObjectRegistry;

// A slot in the registry: index plus the generation the slot had when the object took it.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object

    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

// Base of everything a Ref can point at: game objects, components and assets.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectHandle handle() const { return handle_; }
    ObjectRegistry* registry() const { return registry_; }

private:
    friend class ObjectRegistry;
    ObjectHandle handle_;
    ObjectRegistry* registry_ = nullptr;
};

}  // namespace kiln
