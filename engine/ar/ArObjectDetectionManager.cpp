/*
 * Waits out a fixed load time after being enabled, then runs the session's detector on camera
 * frames at its own rate. OnEnable registers with the session, which calls OnCameraFrame until
 * OnDisable unregisters; ready_ gates both detection and the category names.
 */
#include "engine/ar/ArObjectDetectionManager.h"

#include <algorithm>
#include <cmath>

#include "engine/ar/ArSession.h"
#include "engine/ar/ObjectDetector.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace kiln {

std::vector<std::string> ArObjectDetectionManager::categoryNames() const {
    if (!ready_ || session_ == nullptr) {
        return {};
    }
    return session_->detector().categories();
}

void ArObjectDetectionManager::SetTargetFrameRate(float perSecond) {
    // Infinity or NaN keeps the current rate. A run already scheduled in nextRun_ keeps its time.
    rate_ = std::isfinite(perSecond) ? std::clamp(perSecond, 0.5f, 60.0f) : rate_;
}

void ArObjectDetectionManager::OnEnable() {
    session_ = engine().FindService<ArSession>();
    if (session_ == nullptr) {
        log().Error("ArObjectDetectionManager on \"{}\": no ArSession is installed", gameObject().name());
        return;
    }
    session_->Register(*this);
    // The model loads afresh each time detection is switched on.
    enabledAt_ = session_->deviceSeconds();
    ready_ = false;
    nextRun_ = 0;
}

void ArObjectDetectionManager::OnDisable() {
    if (session_ != nullptr) {
        session_->Unregister(*this);
        session_ = nullptr;
    }
    ready_ = false;
}

void ArObjectDetectionManager::OnCameraFrame(ArSession& session, double deviceSeconds) {
    if (!ready_) {
        if (deviceSeconds + 1e-9 < enabledAt_ + kLoadSeconds) {
            return;
        }
        ready_ = true;
        nextRun_ = deviceSeconds;
        metadataReady.Invoke(*this);
        if (!ready_ || session_ == nullptr) {
            return;  // a listener switched detection off again
        }
    }
    if (deviceSeconds + 1e-6 < nextRun_) {
        return;
    }
    // Keeps the beat after a small delay and drops missed runs after a long one. At rate 10 with
    // nextRun_ 2.0, a frame at 2.03 gives 2.1, while one at 2.5 gives 2.55.
    nextRun_ = std::max(nextRun_ + 1.0 / rate_, deviceSeconds + 0.5 / rate_);
    latest_ = session.detector().Detect(session.camera());
    ArObjectDetectionsUpdatedEventArgs args;
    args.results = latest_;
    detectionsUpdated.Invoke(*this, args);
}

}  // namespace kiln
