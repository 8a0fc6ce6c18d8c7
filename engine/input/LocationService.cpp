/*
 * Runs the location service as a small state machine. Start only marks it Initializing; Update
 * waits out the delay, chooses Running or Failed, and refreshes last_ while Running. Failed lasts
 * until Start or Stop is called, even if the cause goes away.
 */
#include "engine/input/LocationService.h"

#include <cmath>

namespace kiln {

std::string_view LocationStatusName(LocationServiceStatus status) {
    switch (status) {
        case LocationServiceStatus::Stopped:
            return "Stopped";
        case LocationServiceStatus::Initializing:
            return "Initializing";
        case LocationServiceStatus::Running:
            return "Running";
        case LocationServiceStatus::Failed:
            return "Failed";
    }
    return "?";
}

LocationService::LocationService(bool supported, bool enabledByUser, double latitude, double longitude)
    : supported_(supported), enabledByUser_(enabledByUser), latitude_(0), longitude_(0) {
    // The setter applies its range check here too; a refused pair leaves the coordinate at 0, 0.
    SetCoordinate(latitude, longitude);
}

void LocationService::Start() {
    // A repeated Start must not begin the delay again or interrupt a running service.
    if (status_ == LocationServiceStatus::Initializing || status_ == LocationServiceStatus::Running) {
        return;
    }
    status_ = LocationServiceStatus::Initializing;
    startPending_ = true;
}

void LocationService::Stop() {
    status_ = LocationServiceStatus::Stopped;
    startPending_ = false;
}

bool LocationService::SetCoordinate(double latitude, double longitude) {
    // Both values are checked before either is stored, so latitude 91 leaves the longitude
    // unchanged too. NaN needs isfinite, since its comparisons with the limits are false.
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::abs(latitude) > 90 ||
        std::abs(longitude) > 180) {
        return false;
    }
    latitude_ = latitude;
    longitude_ = longitude;
    return true;
}

void LocationService::SetStartDelay(double seconds) {
    if (std::isfinite(seconds) && seconds >= 0) {
        startDelay_ = seconds;
    }
}

bool LocationService::CanRun() const {
    // An unset mayRead_ does not block the service, and it is tested before being called.
    return isEnabledByUser() && !failing_ && (!mayRead_ || mayRead_());
}

void LocationService::Update(double deviceSeconds, double utcSeconds) {
    if (status_ == LocationServiceStatus::Initializing) {
        if (startPending_) {
            // The start was asked for during the last frame: count the delay from this frame on.
            startPending_ = false;
            startedAt_ = deviceSeconds;
        }
        // With a delay of 2 and a start taken at 10, updates before 12 stop here; a delay of 0
        // passes in the same update.
        if (deviceSeconds - startedAt_ < startDelay_) {
            return;
        }
        // On Running the call carries on below, so the first reading is written in this same
        // update.
        status_ = CanRun() ? LocationServiceStatus::Running : LocationServiceStatus::Failed;
    }
    if (status_ != LocationServiceStatus::Running) {
        return;
    }
    if (!CanRun()) {
        // Switched off or taken away while running, as a phone does it.
        status_ = LocationServiceStatus::Failed;
        return;
    }
    last_.latitude = latitude_;
    last_.longitude = longitude_;
    last_.horizontalAccuracy = kAccuracyMetres;
    last_.verticalAccuracy = kAccuracyMetres;
    last_.timestamp = utcSeconds;
}

}  // namespace kiln
