#pragma once

#include <filesystem>

namespace kiln {

// How the simulated AR session behaves. Defaults are those of a phone.
struct ArSessionSettings {
    // The room's JSON (its glTF beside it). Empty: an empty room, with a warning.
    std::filesystem::path roomFile;
    // Camera frames a second of device time.
    float cameraFrameRate = 30;
    // Vertical field of view of the phone's camera, degrees.
    float fieldOfView = 60;
    // The camera image's size against the screen's (the AR camera stretches it over the screen).
    float imageScale = 0.5f;
    // Seconds of camera frames the session needs before it tracks.
    float initializationSeconds = 0.5f;
    // Without the camera permission (when a Permissions service is installed) the camera stays off.
    bool requireCameraPermission = true;
    // Surface patches tested for visibility a camera frame; what is left is tested in the next ones.
    int observationBudget = 1500;
    // Place the simulated phone at the room's start pose when the session is made.
    bool placePhoneAtStart = true;
};

}  // namespace kiln
