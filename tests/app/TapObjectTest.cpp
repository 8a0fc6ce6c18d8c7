/*
 * Checks the tap-object verb against a real engine: the script host finds a named object, projects
 * it through the main camera and touches the screen there. Run drives a script through
 * AppScriptHost and ScriptRunner and collects the touches present after each frame in `seen_`. The
 * tests compare those with the camera's own projection, try the cases in which there is nothing to
 * aim at, and look at what a recorder writes for such a tap.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppScriptHost.h"
#include "app/InputScript.h"
#include "app/ScriptRecorder.h"
#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "tests/support/KilnTest.h"
#include "tests/support/TempFolder.h"

namespace wispdeck {
namespace {

// A main camera at the origin looking along +z, with props in front of it and one behind it; every frame
// the touches the game would read are written down.
class TapObjectTest : public kiln::testing::KilnTest {
protected:
    TapObjectTest() {
        engine().Install(std::make_unique<kiln::Renderer>(engine()));
        engine().Install(std::make_unique<kiln::TouchInput>());
        kiln::GameObject& eye = engine().CreateObject("AR Camera");
        // The tag is what makes this the main camera; a test below takes it away to get the
        // failure.
        eye.SetTag("MainCamera");
        camera_ = eye.AddComponent<kiln::Camera>();
        // Right of the view axis and below it, so a tap at the centre of the screen would be
        // noticed.
        Prop("EMF", {0.4f, -0.3f, 2});
        Prop("Behind", {0, 0, -1});
        // Straight ahead of the camera, so being inactive is the one reason to refuse it.
        Prop("Hidden", {0, 0, 2}).SetActive(false);
        RunFrames(1);
    }

    kiln::GameObject& Prop(const std::string& name, glm::vec3 position) {
        kiln::GameObject& object = engine().CreateObject(name);
        object.transform().SetPosition(position);
        return object;
    }

    // Each call makes a new host and runner, but `seen_` keeps growing, so a test that runs
    // several scripts clears it in between.
    bool Run(const std::string& script, ScriptRecorder* recorder = nullptr) {
        AppScriptHost host(
            engine(),
            [this](float frameTime) {
                engine().Frame(frameTime);
                // Read after the frame, so a touch that lasts two frames is stored twice, once in
                // each phase.
                for (const kiln::Touch& touch : engine().GetService<kiln::TouchInput>().touches()) {
                    seen_.push_back(touch);
                }
            },
            out_.path(), nullptr);
        host.SetRecorder(recorder);
        ScriptRunner runner(host, engine().log(), 1 / 60.0f);
        const bool ran = runner.Run(ParseInputScript(script));
        failure_ = runner.failure();
        return ran;
    }

    kiln::Ref<kiln::Camera> camera_;
    kiln::testing::TempFolder out_;
    std::vector<kiln::Touch> seen_;
    std::string failure_;
};

TEST_F(TapObjectTest, ATapLandsWhereTheMainCameraShowsTheObject) {
    const glm::vec3 projected = camera_->WorldToScreenPoint({0.4f, -0.3f, 2});
    // A positive z means the point is in front of the camera; without that x and y would be no
    // place to tap.
    ASSERT_GT(projected.z, 0);
    ASSERT_TRUE(Run("tap-object EMF\n"));
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].phase, kiln::TouchPhase::Began);
    EXPECT_EQ(seen_[1].phase, kiln::TouchPhase::Ended);
    for (const kiln::Touch& touch : seen_) {
        // Exact equality on purpose: the tap must land on the projected point itself, not on a
        // rounded pixel.
        EXPECT_EQ(touch.position, glm::vec2(projected.x, projected.y));
    }
    // Off the centre, so the projection is what placed it.
    EXPECT_GT(projected.x, static_cast<float>(camera_->pixelWidth()) / 2);
    EXPECT_LT(projected.y, static_cast<float>(camera_->pixelHeight()) / 2);
}

TEST_F(TapObjectTest, NoActiveObjectOrOneBehindTheCameraFailsTheRunAtItsLine) {
    struct Case {
        const char* script;
        const char* failure;
    };
    const Case cases[] = {
        {"tap-object Nothing\n", "line 1: tap-object Nothing: no active object has that name"},
        {"frames 1\ntap-object Hidden\n", "line 2: tap-object Hidden: no active object has that name"},
        {"\ntap-object Behind\n", "line 2: tap-object Behind: it lies behind the camera"},
    };
    for (const Case& c : cases) {
        seen_.clear();
        // The text that failure() returns is expected in the log as an error too, and the
        // expectation is set before the run that produces it.
        ExpectLog(kiln::LogKind::Error, c.failure);
        EXPECT_FALSE(Run(c.script)) << c.script;
        EXPECT_EQ(failure_, c.failure);
        EXPECT_TRUE(seen_.empty()) << "a refused tap touches nothing";
    }
}

TEST_F(TapObjectTest, WithoutAMainCameraThereIsNothingToAimThrough) {
    // The camera component stays in place; only the tag is gone, so it is no longer found as the
    // main one.
    camera_->gameObject().SetTag("Untagged");
    ExpectLog(kiln::LogKind::Error, "tap-object EMF: there is no main camera");
    EXPECT_FALSE(Run("tap-object EMF\n"));
}

TEST_F(TapObjectTest, ARecordingHoldsTheRawTouchesNotTheVerb) {
    const glm::vec3 projected = camera_->WorldToScreenPoint({0.4f, -0.3f, 2});
    const std::string file = (out_.path() / "recorded.txt").string();
    ScriptRecorder recorder;
    std::string why;
    ASSERT_TRUE(recorder.Open(file, "", engine().log(), why)) << why;
    ASSERT_TRUE(Run("tap-object EMF\n", &recorder));
    // The recorder may hold its latest lines back, so it has to be closed before the file is read.
    ASSERT_TRUE(recorder.Close());
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("tap-object"), std::string::npos) << text.str();
    const ParsedScript replay = ParseInputScript(text.str());
    ASSERT_EQ(replay.error, "");
    std::vector<std::string> steps;
    for (const ScriptAction& action : replay.actions) {
        // The recording also holds actions of other kinds, which do not matter here.
        if (action.kind != ScriptAction::Kind::Touch) {
            continue;
        }
        steps.push_back(action.text);
        // The recorded y counts from the top; turned back, it must give the projected point
        // without any loss.
        EXPECT_EQ(ScreenPointFromTop(action.numbers[0], action.numbers[1], engine().screen().height()),
                  glm::vec2(projected.x, projected.y));
    }
    // A tap is a press and a release with no move between them.
    EXPECT_EQ(steps, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
}  // namespace wispdeck
