#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace kiln {

enum class LocationServiceStatus { Stopped, Initializing, Running, Failed };

std::string_view LocationStatusName(LocationServiceStatus status);

// One fix.
struct LocationInfo {
    double latitude = 0;   // degrees, north positive
    double longitude = 0;  // degrees, east positive
    double altitude = 0;   // metres
    float horizontalAccuracy = 0;
    float verticalAccuracy = 0;
    double timestamp = 0;  // seconds since 1970-01-01 UTC on the device clock
};

// The device's location service, simulated: a start stays Initializing for the start delay (0: until the
// next frame) and then runs at the configured coordinate, or fails when the device has no location,
// the user switched it off, the app may not read it, or a script made it fail.
class LocationService {
public:
    static constexpr float kAccuracyMetres = 5.0f;

    LocationService(bool supported, bool enabledByUser, double latitude, double longitude);

    bool supported() const { return supported_; }
    bool isEnabledByUser() const { return supported_ && enabledByUser_; }
    void SetEnabledByUser(bool on) { enabledByUser_ = on; }
    LocationServiceStatus status() const { return status_; }

    // Stopped or Failed: Initializing until the next frame at least. Initializing or Running: no change.
    void Start();
    void Stop();
    // The last fix, zero before the first one; kept after a stop.
    const LocationInfo& lastData() const { return last_; }

    // Returns false, changing nothing, for a coordinate that is not a place on Earth.
    bool SetCoordinate(double latitude, double longitude);
    double latitude() const { return latitude_; }
    double longitude() const { return longitude_; }
    void SetStartDelay(double seconds);
    void SetFailing(bool failing) { failing_ = failing; }
    // Whether the app may read the location (the runtime permission); none means it may.
    void SetAccessCheck(std::function<bool()> mayRead) { mayRead_ = std::move(mayRead); }

    // Once a frame, with the device's monotonic and UTC clocks in seconds.
    void Update(double deviceSeconds, double utcSeconds);

private:
    bool CanRun() const;

    bool supported_;
    bool enabledByUser_;
    double latitude_;
    double longitude_;
    double startDelay_ = 0;
    bool failing_ = false;
    std::function<bool()> mayRead_;

    LocationServiceStatus status_ = LocationServiceStatus::Stopped;
    bool startPending_ = false;
    double startedAt_ = 0;
    LocationInfo last_;
};

}  // namespace kiln
