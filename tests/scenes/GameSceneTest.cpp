/*
 * Runs the real game headless for the scene tests and gives them handles on its main objects. The
 * constructor builds the run and starts the scene, and the destructor fails the test if an error
 * or exception was logged, then tears everything down. In between, tests step frames and change
 * the live state directly. The clock and tutorial are static state that outlives a run, so both
 * are reset for the next test.
 */
#include "tests/scenes/GameSceneTest.h"

#include <algorithm>
#include <cmath>

#include "app/AppOptions.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Resources.h"
#include "phone/Tutorial.h"
#include "state/TimeManager.h"

namespace wispdeck::testing {

namespace {

// A quarter second of a 440 Hz sine at half volume, one channel: 22050 / 4 gives 5512 samples.
kiln::Ref<kiln::AudioClip> Tone(kiln::Engine& engine) {
    constexpr int kRate = 22050;
    constexpr int kLength = kRate / 4;
    kiln::Ref<kiln::AudioClip> clip = kiln::AudioClip::Create(engine, "tone", kLength, 1, kRate);
    std::vector<float> samples(kLength);
    for (int i = 0; i < kLength; ++i) {
        samples[static_cast<std::size_t>(i)] =
            0.5f * std::sin(6.2831853f * 440.0f * static_cast<float>(i) / kRate);
    }
    clip->SetData(samples, 0);
    return clip;
}

}  // namespace

GameSceneTest::GameSceneTest() {
    ParsedOptions parsed = ParseOptions(
        {"--headless", "--ntp-local", "--data-dir", folder_.path().string(), "--frame-time", "1/60"});
    EXPECT_EQ(parsed.error, "");
    run_ = std::make_unique<GameRun>(parsed.options);
    kiln::Log& log = engine().log();
    log.SetConsole(false);
    // Subscribed before the scene is built, so a fault logged while building it counts too.
    heard_ = log.Subscribe([this](const kiln::LogMessage& message) {
        lines_.push_back(message.text);
        if (message.kind == kiln::LogKind::Error || message.kind == kiln::LogKind::Exception) {
            faults_.push_back(message.text);
        }
    });
    // Registered before the scene is built, so that a sound looked up during the build already
    // finds the tone.
    auto& resources = engine().GetService<kiln::Resources>();
    const kiln::Ref<kiln::AudioClip> tone = Tone(engine());
    for (const char* path :
         {"sounds/open", "sounds/close", "sounds/camera_app", "sounds/error", "sounds/popup", "sounds/page",
          "sounds/select", "sounds/click", "sounds/purchase", "sounds/clatter"}) {
        resources.Register(path, kiln::Ref<kiln::Asset>(tone));
    }
    engine().BuildStartScene("Game");
}

GameSceneTest::~GameSceneTest() {
    // Checked before shutdown, so messages logged while the engine closes down do not count.
    EXPECT_EQ(faults_, std::vector<std::string>{});
    engine().Shutdown();
    run_.reset();
    TimeManager::ResetForTests();
    Tutorial::ResetForTests();
}

void GameSceneTest::Frames(int count, float frameTime) {
    for (int i = 0; i < count; ++i) {
        engine().Frame(frameTime);
    }
}

Controller& GameSceneTest::hub() {
    return *engine().Find("Controller")->GetComponent<Controller>();
}

MainUI& GameSceneTest::phone() {
    return *engine().Find("Phone")->GetComponent<MainUI>();
}

SaveManager& GameSceneTest::save() {
    return *engine().Find("GameManager")->GetComponent<SaveManager>();
}

void GameSceneTest::HoldClock(std::int64_t ticks) {
    // With the component disabled its frame update no longer moves the static clock values set
    // below.
    engine().Find("GameManager")->GetComponent<TimeManager>()->SetEnabled(false);
    TimeManager::ntpTimeStart = ticks;
    TimeManager::ticksPassed = 0;
    TimeManager::validTime = true;
}

void GameSceneTest::Settle() {
    // Gives up after 600 frames, ten seconds of game time, without failing; the last frame below
    // runs either way.
    for (int i = 0; i < 600 && save().fileWriting; ++i) {
        Frames(1);
    }
    Frames(1);
}

void GameSceneTest::SkipPrompts() {
    // Comes first, because reading the save back would replace the values set below.
    Settle();
    save().gameData.agreedToPolicies = true;
    hub().firstTime = false;
    save().gameData.prevDailyRewardClaimedTime = TimeManager::GetTime();
    phone().currentMenu = "none";
}

// Matches a whole message exactly; a part of one is not found.
bool GameSceneTest::Logged(const std::string& text) const {
    return std::find(lines_.begin(), lines_.end(), text) != lines_.end();
}

}  // namespace wispdeck::testing
