#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/UiSystem.h"
#include "evidence/Evidence.h"
#include "evidence/MediaPlaybackBase.h"
#include "evidence/MediaStore.h"
#include "evidence/PhotoMediaPlayback.h"
#include "evidence/VideoMediaPlayback.h"
#include "phone/NotificationsOverlay.h"
#include "scene/SoundEffect.h"
#include "scenes/SoundTemplates.h"
#include "state/TimeManager.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {

using Bytes = std::vector<std::uint8_t>;
using Entry = EvidenceCapture::FocalEvidence;

// `frames` frames of width x height pixels, frame k filled with the RGB565 word Marker(k).
inline std::uint16_t Marker(int frame) {
    return static_cast<std::uint16_t>(0x0841 * (frame + 1));
}
inline Bytes Frames565(int width, int height, int frames) {
    Bytes bytes;
    bytes.reserve(static_cast<std::size_t>(width) * height * 2 * frames);
    for (int frame = 0; frame < frames; ++frame) {
        const std::uint16_t word = Marker(frame);
        for (int i = 0; i < width * height; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(word & 0xff));
            bytes.push_back(static_cast<std::uint8_t>(word >> 8));
        }
    }
    return bytes;
}

// The game scene past its prompts with the game clock held, the screens' grow animation off so that a
// press lands where the button is drawn, and evidence handed to the save as a capture hands it.
class PlaybackTest : public GameSceneTest {
protected:
    static constexpr std::int64_t kNow = 40'000'000'000'000'000;

    PlaybackTest() {
        Frames(1);
        SkipPrompts();
        HoldClock(kNow);
        save().settingData.uiAnimation = false;
        Frames(1);
    }

    PhotoMediaPlayback& photoScreen() { return *phone().playbackPhotoUI; }
    VideoMediaPlayback& videoScreen() { return *phone().playbackVideoUI; }

    // The id of a new desk item, its media written to its file by the media store.
    std::string AddPhoto(int width, int height, std::vector<Entry> entries = {}) {
        save().AddEvidenceToDesk(width, height, Frames565(width, height, 1), {}, {}, "photo",
                                 std::move(entries), {});
        return save().gameData.deskEvidence.front().id;
    }
    std::string AddVideo(int width, int height, int frames, std::vector<Entry> entries = {}) {
        save().AddEvidenceToDesk(width, height, {}, Frames565(width, height, frames), {}, "video",
                                 std::move(entries), {});
        return save().gameData.deskEvidence.front().id;
    }
    Evidence& Live(const std::string& id) {
        Evidence* evidence = save().GetEvidenceFromId(id);
        if (evidence == nullptr) {
            throw std::logic_error("no evidence " + id);
        }
        return *evidence;
    }

    // As a stash tile opens a screen: the id, no sound loaded, the way back, then the screen's id.
    void Open(const std::string& menu, MediaPlaybackBase& screen, const std::string& id,
              const std::string& back = "stash") {
        screen.myEvidence = id;
        screen.prevEvidence.clear();
        phone().prevMenu = back;
        phone().currentMenu = menu;
        Frames(1);
    }
    void Hide() {
        phone().currentMenu = "none";
        Frames(1);
    }

    kiln::GameObject& On(MediaPlaybackBase& screen, const std::string& name) {
        kiln::Transform* found = screen.transform().Find(name);
        if (found == nullptr) {
            throw std::logic_error("the screen has no " + name);
        }
        return found->gameObject();
    }
    bool Shown(MediaPlaybackBase& screen, const std::string& name) {
        return On(screen, name).activeInHierarchy();
    }

    // A finger down on the centre of the screen's element in one frame and up in the next, which clicks.
    void Press(MediaPlaybackBase& screen, const std::string& name) {
        kiln::Rect onScreen;
        ASSERT_TRUE(kiln::ui::UiSystem::ScreenRectOf(
            dynamic_cast<kiln::RectTransform&>(On(screen, name).transform()), onScreen))
            << name;
        auto& touches = engine().GetService<kiln::TouchInput>();
        touches.Press(0, onScreen.center());
        Frames(1);
        touches.Release(0);
        Frames(1);
    }

    // Frames until no trash sound of an earlier press is still playing.
    void QuietTrash() {
        for (int i = 0; i < 300 && TrashSounds() > 0; ++i) {
            Frames(1);
        }
        ASSERT_EQ(TrashSounds(), 0);
    }
    int TrashSounds() {
        int count = 0;
        for (const SoundEffect* sound : engine().FindObjectsOfType<SoundEffect>()) {
            count += sound->gameObject().name() == SoundTemplates::kTrash ? 1 : 0;
        }
        return count;
    }
    void ClearBanner() {
        hub().popupScript->timeToDisplayError = 0;
        hub().popupScript->errorText->SetText("");
    }
    bool Banner(const std::string& text) {
        const NotificationsOverlay& banners = *hub().popupScript;
        return banners.timeToDisplayError > 0 && banners.errorText->text().find(text) != std::string::npos;
    }
    static bool HasFile(const std::string& id, std::string_view ext) {
        return MediaStore::FileExists(MediaStore::PathFor(id, ext));
    }
};

}  // namespace wispdeck::testing
