/*
 * Gives back the registry slot on destruction, so Refs to the object read null.
 */
#include "engine/core/Object.h"

#include "engine/core/ObjectRegistry.h"

namespace kiln {

Object::~Object() {
    if (registry_ != nullptr) {
        registry_->Unregister(*this);
    }
}

}  // namespace kiln
