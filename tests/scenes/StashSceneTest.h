#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/UiSystem.h"
#include "evidence/Evidence.h"
#include "evidence/MediaStore.h"
#include "state/Message.h"
#include "state/TimeManager.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {

// The game scene past its prompts, the clock held, with evidence made the way a capture makes it: through
// the save manager, its media written by the media store.
class StashSceneTest : public GameSceneTest {
protected:
    using Bytes = std::vector<std::uint8_t>;
    using Entry = EvidenceCapture::FocalEvidence;
    using Word = EvidenceCapture::AudibleEvidence;

    static constexpr int kWidth = 8;
    static constexpr int kHeight = 12;
    static constexpr std::size_t kFrameBytes = std::size_t{kWidth} * kHeight * 2;
    static constexpr std::size_t kRecording = 61440;

    StashSceneTest() {
        Frames(1);
        SkipPrompts();
        now_ = TimeManager::GetTime();
        HoldClock(now_);
        // Made once for the run: asset counts are taken with it already there.
        MediaStore::PlaceholderSprite();
    }

    std::int64_t now() const { return now_; }

    // Each frame a different grey, so a strip's frames can be told apart.
    static Bytes Frames565(std::size_t frames) {
        Bytes bytes(kFrameBytes * frames);
        for (std::size_t f = 0; f < frames; ++f) {
            for (std::size_t i = 0; i < kFrameBytes; ++i) {
                bytes[f * kFrameBytes + i] = static_cast<std::uint8_t>(f * 3 + 1);
            }
        }
        return bytes;
    }
    std::string AddPhoto(std::vector<Entry> entries = {{"handprint", 64, 64, 40, 0}}) {
        save().AddEvidenceToDesk(kWidth, kHeight, Frames565(1), {}, {}, "photo", std::move(entries), {});
        return save().gameData.deskEvidence.front().id;
    }
    std::string AddVideo(std::size_t frames = 75,
                         std::vector<Entry> entries = {{"ghosthead", 64, 64, 40, 0}}) {
        save().AddEvidenceToDesk(kWidth, kHeight, {}, Frames565(frames), {}, "video", std::move(entries), {});
        return save().gameData.deskEvidence.front().id;
    }
    std::string AddSound(std::vector<float> samples = std::vector<float>(kRecording, 0.1f),
                         std::vector<Word> words = {{"behind", 0.2f, 0, 100}}) {
        save().AddEvidenceToDesk(-1, -1, {}, {}, std::move(samples), "sound", {}, std::move(words));
        return save().gameData.deskEvidence.front().id;
    }
    // Moves a desk record to the archive, as the playback screen's archive action does.
    void Archive(const std::string& id) {
        Evidence* record = save().GetEvidenceFromId(id);
        ASSERT_NE(record, nullptr);
        Evidence copy = *record;
        save().RemoveEvidenceFromDesk(*record);
        save().AddEvidenceToArchive(std::move(copy));
    }
    Evidence& Record(const std::string& id) {
        Evidence* record = save().GetEvidenceFromId(id);
        if (record == nullptr) {
            throw std::logic_error("no evidence " + id);
        }
        return *record;
    }
    Message& Serial() {
        for (Message& message : save().gameData.messages) {
            if (message.name == "Serial") {
                return message;
            }
        }
        throw std::logic_error("no standing request");
    }
    // Puts `evidence` under the standing request's analysis, `left` ticks from its end of `length`.
    void Analyse(const std::string& id, std::int64_t length, std::int64_t left) {
        Message& serial = Serial();
        serial.timeUploadStart = now_ - (length - left);
        serial.timeUploadEnd = now_ + left;
        serial.evidenceUploading = id;
        Record(id).messageUploadingTo = serial.id;
    }

    // A finger down on the centre of `object` in one frame and up in the next.
    void Tap(kiln::GameObject& object) {
        kiln::Rect onScreen;
        ASSERT_TRUE(kiln::ui::UiSystem::ScreenRectOf(dynamic_cast<kiln::RectTransform&>(object.transform()),
                                                     onScreen))
            << object.name();
        auto& touches = engine().GetService<kiln::TouchInput>();
        touches.Press(0, onScreen.center());
        Frames(1);
        touches.Release(0);
        Frames(2);
    }

private:
    std::int64_t now_ = 0;
};

}  // namespace wispdeck::testing
