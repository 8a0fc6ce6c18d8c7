#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/ar/ArTrackingState.h"
#include "engine/core/Component.h"

namespace kiln {

class ArSession;

// A world anchor on an object: the session keeps the object where it is in the real room. Adding the
// component (enabled, on an active object) adds the anchor to the tracked set; disabling or destroying it
// takes it out. The anchor's pose is its object's; a relocalisation that corrects the session's idea of
// the room moves the object with it, and so does a scripted jump.
class ArAnchor : public Component {
public:
    // The id of an anchor that has never been tracked.
    static constexpr std::string_view kNoId = "0000000000000000-0000000000000000";

    // Stable for the anchor's life once it is first tracked; kNoId until then.
    const std::string& trackableId() const { return id_; }
    TrackingState trackingState() const;
    glm::vec3 position() const;
    glm::quat rotation() const;

    void OnEnable() override;
    void OnDisable() override;

    // For the session and scripts: a tracking state that holds until cleared.
    void SetScriptedTracking(std::optional<TrackingState> state) { scripted_ = state; }

private:
    friend class ArSession;

    ArSession* session_ = nullptr;
    std::string id_{kNoId};
    std::optional<TrackingState> scripted_;
};

}  // namespace kiln
