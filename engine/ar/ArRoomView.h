#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace kiln {

class ArCameraFeed;
class ArSession;

// The room as a second camera of the phone's would film it: beside an engine Camera that is not the phone's
// own (a camera left standing in the room, say), it draws the session's room from that camera's pose at its
// size, field of view and clip planes, and makes the picture the camera's background, so what it renders
// stands in the room as the phone's own view does. Drawn late in each frame in which the camera is on, so
// the picture matches the pose the camera renders from; nothing is drawn while the camera is off.
class ArRoomView : public Component {
public:
    ArRoomView();
    ~ArRoomView() override;

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    ArSession* session_ = nullptr;
    std::unique_ptr<ArCameraFeed> feed_;
    bool warned_ = false;
};

}  // namespace kiln
