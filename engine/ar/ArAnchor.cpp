/*
 * Ties an anchor to the session, registering on enable and unregistering on disable, while its
 * pose is read straight from the object's transform and its state from a scripted override or,
 * failing that, the session.
 */
#include "engine/ar/ArAnchor.h"

#include "engine/ar/ArSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace kiln {

TrackingState ArAnchor::trackingState() const {
    // The override comes before the session check, so it holds even on an anchor that is disabled
    // or has no session.
    if (scripted_) {
        return *scripted_;
    }
    if (session_ == nullptr) {
        return TrackingState::None;
    }
    // An anchor is tracked with the session; while the session is lost it keeps its pose unconfirmed.
    return session_->tracking() ? TrackingState::Tracking : TrackingState::Limited;
}

glm::vec3 ArAnchor::position() const {
    return transform().position();
}

glm::quat ArAnchor::rotation() const {
    return transform().rotation();
}

void ArAnchor::OnEnable() {
    session_ = engine().FindService<ArSession>();
    if (session_ == nullptr) {
        log().Error("ArAnchor on \"{}\": no ArSession is installed", gameObject().name());
        return;
    }
    session_->Register(*this);
}

void ArAnchor::OnDisable() {
    if (session_ != nullptr) {
        session_->Unregister(*this);
        session_ = nullptr;
    }
}

}  // namespace kiln
