#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "evidence/AnalyzeUI.h"
#include "phone/NotificationsOverlay.h"
#include "state/TimeManager.h"
#include "tests/scenes/GameSceneTest.h"
#include "tests/support/FaultLayer.h"

namespace wispdeck::testing {

// The save's files, with every file creation held until Open: a deferred write then stays pending for as
// long as a test needs it.
class HeldFileLayer : public kiln::testing::FaultLayer {
public:
    kiln::FileStatus Create(const std::string& path, int& handle) override {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
        lock.unlock();
        return FaultLayer::Create(path, handle);
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// The game scene past its prompts with the game clock held at kNow, and the analyze app reached through
// the phone and pressed with a finger.
class AnalyzeScene : public GameSceneTest {
protected:
    static constexpr std::int64_t kNow = 40'000'000'000'000'000;
    static constexpr std::int64_t kMinute = 600'000'000;
    static constexpr std::int64_t kHour = 36'000'000'000;

    AnalyzeScene() {
        Frames(1);
        SkipPrompts();
        HoldClock(kNow);
        GameData& data = save().gameData;
        data.prevDailyRewardClaimedTime = kNow;
        data.prevReviewRequest = kNow;
        // A type no test evidence carries, so that only the bonus cases pay double.
        data.bonusType = "sound";
    }

    AnalyzeUI& Analyze() {
        AnalyzeUI* analyze = phone().analyzeUI->GetComponent<AnalyzeUI>();
        if (analyze == nullptr) {
            throw std::logic_error("the analyze screen carries no AnalyzeUI");
        }
        return *analyze;
    }
    Message& Serial() {
        for (Message& message : save().gameData.messages) {
            if (message.name == "Serial") {
                return message;
            }
        }
        throw std::logic_error("no standing request");
    }
    // A photo of `pixels` pixels of one kind at the centre of a 128 x 128 frame: its score is the kind's
    // weight times the pixels, with a centring factor of exactly 1.
    std::string AddPhoto(const std::string& kind = "candle", int pixels = 1, int frame = 128) {
        save().AddEvidenceToDesk(frame, frame, {}, {}, {}, "photo", {{kind, 64, 64, pixels, 0}}, {});
        return save().gameData.deskEvidence.front().id;
    }
    // The standing request analysing `id`, with `left` ticks to run (0 or less: ready).
    void Analysing(const std::string& id, std::int64_t left) {
        Message& serial = Serial();
        serial.evidenceUploading = id;
        serial.timeUploadEnd = kNow + left;
        serial.timeUploadStart = serial.timeUploadEnd - AnalyzeUI::kAnalysisTicks;
        save().GetEvidenceFromId(id)->messageUploadingTo = serial.id;
    }
    void Open() {
        phone().SetCurrentMenu("analyze");
        Frames(60);  // the screen's grow animation ends
        ASSERT_EQ(phone().currentMenu, "analyze");
    }
    // The analyze screen's active button `name`; null when it is hidden.
    kiln::ui::Button* Button(const std::string& name) {
        for (kiln::ui::Button* button : phone().analyzeUI->GetComponentsInChildren<kiln::ui::Button>(false)) {
            if (button->gameObject().name() == name && button->gameObject().activeInHierarchy()) {
                return button;
            }
        }
        return nullptr;
    }
    bool Shown(const std::string& name) { return Button(name) != nullptr; }
    void Press(const std::string& name) {
        kiln::ui::Button* button = Button(name);
        ASSERT_NE(button, nullptr) << name << " is hidden";
        kiln::Rect onScreen;
        ASSERT_TRUE(kiln::ui::UiSystem::ScreenRectOf(dynamic_cast<kiln::RectTransform&>(button->transform()),
                                                     onScreen))
            << name;
        engine().GetService<kiln::TouchInput>().Press(0, onScreen.center());
        Frames(1);
    }
    void Release() {
        engine().GetService<kiln::TouchInput>().Release(0);
        Frames(1);
    }
    // A finger down on the centre of the shown button `name` in one frame and up in the next.
    void Tap(const std::string& name) {
        Press(name);
        Release();
    }
    // The error banner's text since the last call; "" when none showed.
    std::string TakeBanner() {
        NotificationsOverlay& banners = *hub().popupScript;
        std::string text = banners.errorText->text();
        banners.errorText->SetText("");
        const std::string frame = "!!!   ";
        if (text.size() >= 2 * frame.size()) {
            text = text.substr(frame.size(), text.size() - 2 * frame.size());
        }
        return text;
    }
    // Keeps the reward icons the collect asks for in the shell's counts, where a test can read them.
    void HoldRewardIcons() { phone().timeTillNextZoomer = 1e6f; }
};

}  // namespace wispdeck::testing
