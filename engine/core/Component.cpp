/*
 * Forwards a component's requests to its owner and the Engine, which runs the callbacks and
 * routines. The accessors and routine calls dereference the owner, so they need an attached
 * component.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace kiln {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->engine();
}
Log& Component::log() const {
    return owner_->engine().log();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    // Without an owner only the flag changes; CallEnable reads it once the component is attached
    // and woken.
    if (owner_ != nullptr) {
        owner_->engine().OnEnabledChanged(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return owner_ != nullptr && enabled_ && awake_ && owner_->activeInHierarchy() &&
           !owner_->scene().dormant();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return engine().routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
    engine().routines().Stop(handle);
}
void Component::StopAllRoutines() {
    engine().routines().StopAll(*this);
}

}  // namespace kiln
