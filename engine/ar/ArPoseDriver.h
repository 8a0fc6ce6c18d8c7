#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace kiln {

class ArSession;

// Moves its object to the phone's tracked pose every frame while enabled: put it on the AR camera. While
// tracking is lost the pose holds still; when tracking comes back it moves to where the phone is.
class ArPoseDriver : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // For the session: the pose of this frame (written only when it changed since the last write).
    void Drive(const ArSession& session);

private:
    ArSession* session_ = nullptr;
    std::uint64_t written_ = 0;
};

}  // namespace kiln
