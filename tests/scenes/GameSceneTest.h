#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameRun.h"
#include "engine/core/Engine.h"
#include "phone/MainUI.h"
#include "scene/Controller.h"
#include "state/SaveManager.h"
#include "tests/support/TempFolder.h"

namespace wispdeck::testing {

// The game scene built by the game's own run on a fresh data folder, with --ntp-local for the clock and a
// short tone in place of every interface sound. Any Error or Exception fails the test.
class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest();
    ~GameSceneTest() override;

    kiln::Engine& engine() { return run_->engine(); }
    void Frames(int count, float frameTime = 1.0f / 60.0f);
    Controller& hub();
    MainUI& phone();
    SaveManager& save();
    // The game clock held at `ticks` with a valid network time; frames no longer move it.
    void HoldClock(std::int64_t ticks);
    // Frames until the save written at the start has been written and read back, so that changes made
    // to the live state afterwards stay.
    void Settle();
    // Past the first-run prompts, with no daily reward due: the plain view.
    void SkipPrompts();
    bool Logged(const std::string& text) const;

    std::vector<std::string> faults_;
    std::vector<std::string> lines_;

private:
    kiln::testing::TempFolder folder_;
    std::unique_ptr<GameRun> run_;
    kiln::Connection heard_;
};

}  // namespace wispdeck::testing
