#include "engine/core/Engine.h"
#include "engine/input/Touch.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "phone/MainUI.h"
#include "scene/Controller.h"

// The hub's touch handling: taps and swipes on the room, the held item's sway, the clean-up after a capture
// and the debug menu's ghost actions.

namespace wispdeck {

void Controller::TouchBegan(const kiln::Touch& touch) {
    pressHold = 0;
    pressStart = touch.position;
}

void Controller::TouchEnded(const kiln::Touch& touch) {
    if (pressHold > 3) {
        pressHold = 0;  // a press held this long counts as a fresh one
    }
    if (placingBlocked > 0) {
        return;
    }
    if (auto* ui = engine().FindService<kiln::ui::UiSystem>();
        ui != nullptr && ui->eventSystem().IsPointerOverUI(touch)) {
        return;
    }
    if (toolDeskSpawned && (!mainUI || mainUI->currentMenu != "default")) {
        return;
    }
    if (placingToolDesk && !toolDeskSpawned) {
        PlacementTap();
        return;
    }
}

void Controller::UpdateHeldItemTransform() {}

void Controller::UndoAllParanormal(const std::vector<EvidenceCapture::FocalEvidence>& evidences) {
    static_cast<void>(evidences);
}

void Controller::HereGhost() {}

void Controller::ChangeGhost() {}

void Controller::ReplaceItems() {}

}  // namespace wispdeck
