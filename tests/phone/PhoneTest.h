#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/device/Links.h"
#include "engine/device/LoggedLinkOpener.h"
#include "phone/MainUI.h"
#include "scene/Controller.h"
#include "tests/state/StateTest.h"

namespace wispdeck::testing {

// The state fixture with the game's manager object read in, a link service that only logs, the phone
// and the hub, and a click-sound template that counts how often it was made.
class PhoneTest : public StateTest {
protected:
    PhoneTest() {
        links_ = &engine().Install(std::make_unique<kiln::Links>(engine(), nullptr));
        engine().RegisterTemplate("Sound/select", [this](kiln::Scene& scene) -> kiln::GameObject& {
            ++clicks;
            return scene.engine().CreateObject("click");
        });
        // Past the first-run prompts, so a test sees only the screens it opens itself.
        manager.gameData.agreedToPolicies = true;
        RunFrames(1);
        RunUntilWritten(manager);
        hub.mainUI = phone;
        phone.controlScript = hub;
    }

    const std::vector<std::string>& opened() const {
        return dynamic_cast<kiln::LoggedLinkOpener&>(links_->opener()).opened();
    }

    SaveManager& manager = MakeManager();
    Controller& hub = engine().CreateObject("Controller").AddComponent<Controller>();
    MainUI& phone = engine().CreateObject("Phone").AddComponent<MainUI>();
    int clicks = 0;

private:
    kiln::Links* links_ = nullptr;
};

}  // namespace wispdeck::testing
