#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ar/ArDetectedObject.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace kiln {

class ArSession;

struct ArObjectDetectionsUpdatedEventArgs {
    // No list means the detector produced nothing for the frame (as opposed to an empty list: it looked
    // and found nothing).
    std::optional<std::vector<ArDetectedObject>> results;
};

// Object detection on the camera image. Enabled, it loads its model (metadataReady comes once, a moment
// later), then reports what the camera sees at its frame rate through detectionsUpdated.
class ArObjectDetectionManager : public Component {
public:
    // Seconds of device time the model takes to load.
    static constexpr double kLoadSeconds = 0.5;

    Event<> metadataReady;
    Event<const ArObjectDetectionsUpdatedEventArgs&> detectionsUpdated;

    bool isMetadataAvailable() const { return ready_; }
    // The categories the model can name (empty until the metadata is ready).
    std::vector<std::string> categoryNames() const;
    float targetFrameRate() const { return rate_; }
    void SetTargetFrameRate(float perSecond);
    // The last detections, most confident first.
    const std::vector<ArDetectedObject>& latest() const { return latest_; }

    void OnEnable() override;
    void OnDisable() override;

    // For the session: after a camera frame.
    void OnCameraFrame(ArSession& session, double deviceSeconds);

private:
    ArSession* session_ = nullptr;
    double enabledAt_ = -1;
    double nextRun_ = 0;
    float rate_ = 10;
    bool ready_ = false;
    std::vector<ArDetectedObject> latest_;
};

}  // namespace kiln
