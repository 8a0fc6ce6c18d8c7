/*
 * Builds one evidence slot on the phone, fills it with recorded photos, videos and sounds, and
 * checks what it shows, what a tap on it does and which assets it leaves behind. A test records
 * media through the fixture, passes its id to the slot and steps a frame so that the slot's update
 * can run. Later changes go either through a refill or straight into the save, the request or the
 * slot's fields. Texture and sprite counts are compared with a baseline taken earlier in the same
 * test, so that baseline has to be read before the preview under test is made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "evidence/AddStashEvidenceButton.h"
#include "evidence/MediaStore.h"
#include "evidence/StashUI.h"
#include "phone/ButtonBlocker.h"
#include "phone/NotificationsOverlay.h"
#include "scenes/EvidenceScreens.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/ScreenWidgets.h"
#include "state/GameTicks.h"
#include "tests/scenes/StashSceneTest.h"

namespace wispdeck::testing {
namespace {

// An evidence slot built as the analysis screen builds its own, in the middle of the phone on top of
// everything, holding the standing request's only item.
class EvidenceSlot : public StashSceneTest {
protected:
    // The fields are set before the first frame runs, so the slot's first update already sees its
    // request and evidence. With the default empty id the slot starts unfilled. The scene owns the
    // slot: the reference is good until the slot's object is destroyed.
    AddStashEvidenceButton& Slot(const std::string& evidence = "", bool analyze = true) {
        PhoneScreenRefs refs;
        refs.controller = hub();
        refs.mainUI = phone();
        AddStashEvidenceButton& slot = BuildEvidenceSlot(phone().gameObject(), "slot", refs);
        screen_widgets::Move(slot.gameObject(), screen_widgets::At({540, 1200}, {100, 100}));
        slot.myMessage = Serial().id;
        slot.myEvidence = evidence;
        slot.analyze = analyze;
        Frames(1);
        return slot;
    }
    // Refilled as an owner refills it.
    void Refill(AddStashEvidenceButton& slot, const std::string& evidence) {
        // The id goes in before Reset, which builds the preview from it. The frame afterwards lets
        // the old preview's objects go and the slot's update run on the new one.
        slot.myEvidence = evidence;
        slot.Reset();
        Frames(1);
    }
    // A waveform switches the picture off, so the enabled check keeps a sprite left on a hidden
    // image from counting as a shown placeholder.
    static bool ShowsPlaceholder(const AddStashEvidenceButton& slot) {
        return slot.myImage->enabled() && slot.myImage->sprite() == MediaStore::PlaceholderSprite();
    }
    // Counts the dots still in use. An entry may be a null reference or point to an object already
    // marked for destruction, so the null test comes first and neither kind is counted.
    std::size_t LiveDots(const AddStashEvidenceButton& slot) {
        std::size_t live = 0;
        for (const kiln::Ref<kiln::GameObject>& dot : slot.dots) {
            live += dot && !dot->markedForDestroy() ? 1 : 0;
        }
        return live;
    }
};

// One slot goes through the cases in turn, so a case also checks that the one before it was
// cleared away: the cut video must bring the strip from 8 pictures to 0, and the short sound must
// leave none of the 1024 dots before it.
TEST_F(EvidenceSlot, APreviewShowsItsMediaOrThePlaceholderWhenAnyOfItCannotBeRead) {
    struct Case {
        const char* what;
        std::string evidence;
        bool placeholder;
        std::size_t strip;
        std::size_t dots;
    };
    const std::string photo = AddPhoto();
    const std::string lostPhoto = AddPhoto();
    std::filesystem::remove(std::filesystem::path(MediaStore::Folder()) / (lostPhoto + ".photo"));
    // Frame 27 as the fourth strip picture fits a step of 9: frames 0, 9, 18, 27 and so on up to
    // 63, the last of these 64.
    const std::string video = AddVideo(64);
    const std::string cutVideo = AddVideo(27);  // frames 0 to 26: the fourth strip frame is missing
    const std::string sound = AddSound();
    // One sample below a full recording is the nearest length that must fail. It gives the
    // placeholder and no dots, not a shorter waveform.
    const std::string shortSound = AddSound(std::vector<float>(kRecording - 1, 0.1f));
    const std::vector<Case> cases = {
        {"photo", photo, false, 0, 0},
        {"photo without its file", lostPhoto, true, 0, 0},
        {"video of 64 frames", video, false, 8, 0},
        {"video whose frame 27 is missing", cutVideo, true, 0, 0},
        {"sound of 15 seconds", sound, false, 0, 1024},
        {"sound one sample short", shortSound, true, 0, 0},
    };
    AddStashEvidenceButton& slot = Slot();
    EXPECT_TRUE(slot.addImage->activeSelf());
    // Taken while the slot is empty. The same counts are expected below with the placeholder on
    // show and again with the slot emptied, so showing the placeholder must not add an asset.
    const std::size_t textures = engine().LiveAssetCount("Texture2D");
    const std::size_t sprites = engine().LiveAssetCount("Sprite");
    for (const Case& c : cases) {
        Refill(slot, c.evidence);
        EXPECT_FALSE(slot.addImage->activeSelf()) << c.what;
        EXPECT_EQ(ShowsPlaceholder(slot), c.placeholder) << c.what;
        EXPECT_EQ(slot.videoPreview.size(), c.strip) << c.what;
        EXPECT_EQ(LiveDots(slot), c.dots) << c.what;
        EXPECT_EQ(slot.myImage->enabled(), c.dots == 0) << c.what << ": the dots stand in for the picture";
        // The size is checked just for pictures that were read. The placeholder is told apart by
        // its sprite, and a waveform has no picture to measure.
        if (!c.placeholder && c.dots == 0) {
            const kiln::Ref<kiln::Sprite>& shown = slot.myImage->sprite();
            ASSERT_TRUE(shown) << c.what;
            EXPECT_FLOAT_EQ(shown->rect().width, static_cast<float>(kWidth)) << c.what;
            EXPECT_FLOAT_EQ(shown->rect().height, static_cast<float>(kHeight)) << c.what;
        }
    }
    // A strip that breaks off keeps none of the frames it read before.
    Refill(slot, cutVideo);
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), textures);
    EXPECT_EQ(engine().LiveAssetCount("Sprite"), sprites);
    // An empty id is not a failed read: the sprite is dropped instead of turning into the
    // placeholder, and the add picture comes back.
    Refill(slot, "");
    EXPECT_TRUE(slot.addImage->activeSelf());
    EXPECT_FALSE(slot.myImage->sprite());
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), textures);
    EXPECT_EQ(engine().LiveAssetCount("Sprite"), sprites);
}

// The expected heights follow from 250 times the sample, cut at 75 either way, which is 300 times
// a quarter. So 0.1 gives 25 and -0.0002 gives -0.05, while 0.3 just reaches 75. 0.5 would be 125
// and is cut to 75, and -1 would be -250 and is cut to -75.
TEST_F(EvidenceSlot, TheWaveformReadsEverySixtiethSampleCutAtThreeHundredTimesAQuarter) {
    std::vector<float> samples(kRecording, 0);
    const std::vector<std::pair<float, float>> heights = {{0.5f, 75}, {-0.0002f, -0.05f}, {-1, -75},
                                                          {0.3f, 75}, {0.1f, 25},         {0, 0}};
    for (std::size_t i = 0; i < heights.size(); ++i) {
        samples[i * 60] = heights[i].first;
        // A full-scale neighbour makes an index that is off by one visible: the dot for sample 0
        // would stand at 75 instead of 0. Dot i reads sample i * 60, so the last dot, 1023, reads
        // sample 61380.
        samples[i * 60 + 1] = 1;  // between the dots' samples: never drawn
    }
    AddStashEvidenceButton& slot = Slot(AddSound(samples));
    ASSERT_EQ(LiveDots(slot), 1024u);
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const kiln::Transform& dot = slot.dots[i]->transform();
        EXPECT_FLOAT_EQ(dot.localScale().y, heights[i].second) << "sample " << heights[i].first;
        EXPECT_FLOAT_EQ(dot.localScale().x, 0.5f);
        EXPECT_EQ(dot.parent(), &slot.dotsHolder->transform());
        EXPECT_NEAR(dot.localPosition().x, static_cast<float>(i) * 0.086f - 44, 1e-4f);
    }
    // The row runs from -44 to 1023 * 0.086 - 44 = 43.978, so it is nearly centred on its holder.
    // The tolerance is wider here because float rounding grows with the index.
    EXPECT_NEAR(slot.dots[1023]->transform().localPosition().x, 1023 * 0.086f - 44, 1e-3f);
    // A refill clears the old dots before it makes new ones.
    Refill(slot, AddSound());
    // Counts the holder's real children and not the slot's own list, so old dots dropped from the
    // list but left in the scene would show up as 2048.
    EXPECT_EQ(slot.dotsHolder->transform().childCount(), 1024u);
}

// The bar is one minus the time left over the length: 30 minutes of 4 hours is 1 - 1800 / 14400 =
// 0.875. In the text a unit that is zero is left out even between two others, as in "1h 5s ", and
// a unit that is shown brings its own trailing space. An hour overdue would work out at 1.25, but
// the bar stops at 1 and the text reads as complete.
TEST_F(EvidenceSlot, TheProgressShowsTheTimeLeftWithoutItsZeroPartsThenComplete) {
    using T = GameTicks;
    struct Case {
        std::int64_t length;
        std::int64_t left;
        const char* text;
        float bar;
    };
    const std::vector<Case> cases = {
        {4 * T::kPerHour, 30 * T::kPerMinute, "30m ", 0.875f},
        {4 * T::kPerHour, T::kPerHour + 5 * T::kPerSecond, "1h 5s ", 0.75f - 5.0f / (4 * 3600)},
        {3 * T::kPerDay, T::kPerDay + 2 * T::kPerHour, "1d 2h ", 1 - 26.0f / 72},
        {4 * T::kPerHour, 0, "COMPLETE", 1},
        {4 * T::kPerHour, -T::kPerHour, "COMPLETE", 1},
    };
    const std::string photo = AddPhoto();
    AddStashEvidenceButton& slot = Slot(photo);
    for (const Case& c : cases) {
        Analyse(photo, c.length, c.left);
        Frames(1);
        ASSERT_TRUE(slot.uploadBar->gameObject().activeSelf()) << c.text;
        ASSERT_TRUE(slot.uploadTime->gameObject().activeSelf()) << c.text;
        EXPECT_EQ(slot.uploadTime->text(), c.text);
        EXPECT_NEAR(slot.uploadBar->value(), c.bar, 1e-5f) << c.text;
    }
    // The analysis gone (its request no longer there), the bar goes too.
    Record(photo).messageUploadingTo = "gone";
    Frames(1);
    EXPECT_FALSE(slot.uploadBar->gameObject().activeSelf());
    EXPECT_FALSE(slot.uploadTime->gameObject().activeSelf());
    // The evidence itself is still on the desk, so the slot stays filled and keeps its icon.
    EXPECT_TRUE(slot.myIcon->gameObject().activeSelf());
}

TEST_F(EvidenceSlot, AnEmptySlotOpensTheStashForItsRequestsItem) {
    // The desk needs something on it, or the tap would be refused with a banner instead of opening
    // the stash.
    AddPhoto();
    AddStashEvidenceButton& slot = Slot();
    phone().currentMenu = "analyze";
    // Emptied first, so the one blank entry expected below has to come from the tap, which makes
    // room at index 0 for the pick.
    hub().selectedEvidences.clear();
    Tap(slot.gameObject());
    EXPECT_EQ(phone().currentMenu, "stash");
    EXPECT_EQ(phone().prevMenu, "analyze");
    ASSERT_EQ(hub().selectQuestItems.size(), 1u);
    EXPECT_EQ(hub().selectQuestItems[0], Serial().questItems[0]);
    EXPECT_TRUE(hub().deskSelectAllowed);
    EXPECT_FALSE(hub().archiveSelectAllowed);
    EXPECT_EQ(hub().currentEvidenceAdd, 0);
    EXPECT_EQ(hub().selectedEvidences, std::vector<std::string>{""}) << "the pick fills this entry";
    EXPECT_EQ(phone().stashScript->selectHint->text(), "[any evidence]");
}

// Just the first case raises the banner; the others must do nothing visible. In those the desk
// holds a photo, so an empty desk cannot be the reason that the tap has no effect.
TEST_F(EvidenceSlot, APressIsRefusedOrIgnoredWhenThereIsNothingToPick) {
    struct Case {
        const char* what;
        bool deskEmpty;
        bool filled;
        std::string message;  // "" for the standing request
        int number;
        bool banner;
    };
    const std::vector<Case> cases = {
        {"desk and archive empty", true, false, "", 0, true},
        {"filled", false, true, "", 0, false},
        {"request gone", false, false, "no-such-request", 0, false},
        {"item index past the request's items", false, false, "", 1, false},
        {"negative item index", false, false, "", -1, false},
    };
    for (const Case& c : cases) {
        // Photos from earlier passes would otherwise stay on the desk.
        save().gameData.deskEvidence.clear();
        const std::string photo = c.deskEmpty ? "" : AddPhoto();
        AddStashEvidenceButton& slot = Slot(c.filled ? photo : "");
        if (!c.message.empty()) {
            slot.myMessage = c.message;
        }
        slot.number = c.number;
        phone().currentMenu = "analyze";
        hub().selectedEvidences.clear();
        hub().selectQuestItems.clear();
        NotificationsOverlay& banners = *hub().popupScript;
        // The banner text outlives a pass, so the first case's message would be found again in the
        // silent ones.
        banners.errorText->SetText("");
        Tap(slot.gameObject());
        EXPECT_EQ(phone().currentMenu, "analyze") << c.what;
        EXPECT_TRUE(hub().selectQuestItems.empty()) << c.what;
        EXPECT_TRUE(hub().selectedEvidences.empty()) << c.what;
        EXPECT_EQ(banners.errorText->text().find("DESK AND ARCHIVE EMPTY") != std::string::npos, c.banner)
            << c.what << ": " << banners.errorText->text();
        // The next pass builds its slot at the same place, where this one could still take the
        // tap.
        engine().Destroy(slot.gameObject());
    }
}

TEST_F(EvidenceSlot, TheGateKeyNamesTheItemAndWhetherTheSlotIsFilled) {
    const std::string photo = AddPhoto();
    AddStashEvidenceButton& slot = Slot();
    // Index 2 lies past the request's only item, yet the key still carries it: the key is made
    // from the slot's number without a look at the request.
    slot.number = 2;
    Frames(1);
    EXPECT_EQ(slot.myBlocker->myAction, "add2");
    EXPECT_FALSE(slot.myIcon->gameObject().activeSelf());
    Refill(slot, photo);
    EXPECT_EQ(slot.myBlocker->myAction, "remove2");
    EXPECT_TRUE(slot.myIcon->gameObject().activeSelf());
    EXPECT_EQ(slot.myIcon->sprite(), slot.cameraIcon);
    // The record gone, the slot reads as empty at once, before its owner refills it.
    save().gameData.deskEvidence.clear();
    // The slot still holds the photo's id here. The key turns back to "add2" because the id no
    // longer leads to a record, so being filled depends on the save and not on the id alone.
    Frames(1);
    EXPECT_EQ(slot.myBlocker->myAction, "add2");
}

TEST_F(EvidenceSlot, TheVideoStripShowsEachFrameForASecondAndWraps) {
    AddStashEvidenceButton& slot = Slot(AddVideo());
    ASSERT_EQ(slot.videoPreview.size(), 8u);
    // Frame 0 shows only until the first update after the reset.
    EXPECT_EQ(slot.currentFrame, 1);
    for (int second = 0; second < 8; ++second) {
        EXPECT_EQ(slot.myImage->sprite(), slot.videoPreview[static_cast<std::size_t>(slot.currentFrame)]);
        // Four steps of 0.25 make one second, and 0.25 is exact in binary, so no rounding error
        // builds up. The index is expected to run 1, 2 and on to 7, then 0, and be back at 1 after
        // the eighth pass.
        Frames(4, 0.25f);
    }
    EXPECT_EQ(slot.currentFrame, 1) << "eight seconds later it is round again";
    EXPECT_EQ(slot.myIcon->sprite(), slot.videoIcon);
}

TEST_F(EvidenceSlot, DestroyingAFilledSlotReleasesWhatItMade) {
    const std::string video = AddVideo();
    // Read after the video is recorded but before the slot exists, so the rise of 8 textures and 8
    // sprites, one pair for a strip picture, is the slot's own.
    const std::size_t textures = engine().LiveAssetCount("Texture2D");
    const std::size_t sprites = engine().LiveAssetCount("Sprite");
    AddStashEvidenceButton& slot = Slot(video);
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), textures + 8);
    EXPECT_EQ(engine().LiveAssetCount("Sprite"), sprites + 8);
    engine().Destroy(slot.gameObject());
    Frames(1);
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), textures);
    EXPECT_EQ(engine().LiveAssetCount("Sprite"), sprites);
    EXPECT_TRUE(MediaStore::PlaceholderSprite()) << "the shared placeholder stays";
}

}  // namespace
}  // namespace wispdeck::testing
