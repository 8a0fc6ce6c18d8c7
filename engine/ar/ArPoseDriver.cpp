/*
 * Copies the session's tracked pose to its object whenever the pose's version differs from the
 * last one written.
 */
#include "engine/ar/ArPoseDriver.h"

#include "engine/ar/ArSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace kiln {

void ArPoseDriver::OnEnable() {
    session_ = engine().FindService<ArSession>();
    if (session_ == nullptr) {
        log().Error("ArPoseDriver on \"{}\": no ArSession is installed", gameObject().name());
        return;
    }
    session_->Register(*this);
    // Forgets the version written before a disable, so the Drive below can place the object at
    // once instead of waiting for the pose to change.
    written_ = 0;
    Drive(*session_);
}

void ArPoseDriver::OnDisable() {
    if (session_ != nullptr) {
        session_->Unregister(*this);
        session_ = nullptr;
    }
}

void ArPoseDriver::Drive(const ArSession& session) {
    if (session.trackedVersion() == written_) {
        return;
    }
    written_ = session.trackedVersion();
    transform().SetPositionAndRotation(session.trackedPosition(), session.trackedRotation());
}

}  // namespace kiln
