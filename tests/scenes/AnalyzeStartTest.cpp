/*
 * Checks what the analyze screen does with a pick that is waiting when it is shown. The pick sits
 * in the hub's selectedEvidences; one that names a stored evidence starts an analysis in the save,
 * and the slot is then filled from that saved state, not from the pick. Tests call Settle before
 * the showing, so that fileWriting afterwards speaks for the showing alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "evidence/AddStashEvidenceButton.h"
#include "evidence/AnalyzeUI.h"
#include "evidence/MediaStore.h"
#include "tests/scenes/AnalyzeSceneTest.h"

namespace wispdeck::testing {
namespace {

using AnalyzeStart = AnalyzeScene;

TEST_F(AnalyzeStart, APickWaitingWhenTheScreenShowsStartsTheAnalysisAndTheNextShowingFillsTheSlot) {
    AddPhoto("ghosthead", 10);
    const std::string id = AddPhoto();
    Settle();
    // The pick has to be in place before the menu changes, because the showing is what consumes
    // it.
    hub().selectedEvidences = {id};
    phone().SetCurrentMenu("analyze");
    Frames(1);
    const Message& serial = Serial();
    EXPECT_EQ(serial.evidenceUploading, id);
    // The link is kept on both sides: the message names the evidence and the evidence names the
    // message.
    EXPECT_EQ(save().GetEvidenceFromId(id)->messageUploadingTo, serial.id);
    EXPECT_EQ(serial.timeUploadStart, kNow);
    EXPECT_EQ(serial.timeUploadEnd, kNow + AnalyzeUI::kAnalysisTicks);
    EXPECT_TRUE(hub().selectedEvidences.empty());
    EXPECT_TRUE(save().fileWriting);
    EXPECT_EQ(Analyze().analysisMessage, serial.id);
    EXPECT_FALSE(phone().analyzeUI->activeSelf()) << "the screen steps aside for one frame";

    // The second frame brings the screen back, now built from the analysis that the first one
    // stored.
    Frames(1);
    ASSERT_TRUE(phone().analyzeUI->activeSelf());
    const AddStashEvidenceButton& slot = *Analyze().submitButton;
    EXPECT_EQ(slot.myEvidence, id);
    EXPECT_EQ(slot.myMessage, serial.id);
    EXPECT_EQ(slot.number, 0);
    EXPECT_TRUE(slot.analyze);
    Frames(1);
    EXPECT_TRUE(Shown("ticket"));
    EXPECT_TRUE(Shown("time"));
    EXPECT_FALSE(Shown("collect"));
    EXPECT_EQ(Analyze().neededTimeText->text(), "USE\n4h 0m 0s ");

    // Records read back from the save replace the live ones; the screen follows by id.
    Settle();
    // One of the four hours has passed, so three remain: the text is worked out from the clock on
    // each frame, not counted down.
    HoldClock(kNow + kHour);
    Frames(1);
    EXPECT_EQ(Analyze().neededTimeText->text(), "USE\n3h 0m 0s ");
    EXPECT_EQ(Analyze().submitButton->myEvidence, id);
}

TEST_F(AnalyzeStart, ShowingTheScreenWithoutAPickChangesNothingInTheSave) {
    const std::string id = AddPhoto();
    Analysing(id, kHour);
    Settle();
    // A full copy, so that a change to any compared field of the save shows up below.
    const GameData before = save().gameData;
    Open();
    EXPECT_TRUE(save().gameData == before);
    EXPECT_FALSE(save().fileWriting);
    EXPECT_EQ(Analyze().submitButton->myEvidence, id) << "the slot shows the running analysis's evidence";
    EXPECT_EQ(Analyze().bonusText->text(), "2X Bonus: [sound]");
}

TEST_F(AnalyzeStart, APickThatNamesNoEvidenceStartsNothingAndIsDropped) {
    for (const std::string picked : {"", "no-such-evidence"}) {
        SCOPED_TRACE(picked);
        Settle();
        const GameData before = save().gameData;
        hub().selectedEvidences = {picked};
        Open();
        EXPECT_TRUE(hub().selectedEvidences.empty());
        EXPECT_TRUE(save().gameData == before);
        EXPECT_FALSE(save().fileWriting);
        EXPECT_FALSE(Shown("collect"));
        EXPECT_FALSE(Shown("ticket"));
        // Leaves the screen, so that the second id gets a showing of its own.
        phone().SetCurrentMenu("default");
        Frames(1);
    }
}

TEST_F(AnalyzeStart, EveryShowingRebuildsTheSlotAndLeavesTheLiveTexturesAndSpritesAsTheFirstLeftThem) {
    const std::vector<std::uint8_t> photo(128 * 128 * 2, 0x5a);  // an RGB565 frame
    save().AddEvidenceToDesk(128, 128, photo, {}, {}, "photo", {{"candle", 64, 64, 1, 0}}, {});
    const std::string id = save().gameData.deskEvidence.front().id;
    Analysing(id, kHour);
    Settle();
    Open();
    // The check after the loop fetches the image again instead of using this reference, since the
    // slot is filled anew on later showings.
    const kiln::ui::Image& preview = *Analyze().submitButton->myImage;
    ASSERT_TRUE(preview.sprite());
    EXPECT_NE(preview.sprite(), MediaStore::PlaceholderSprite()) << "the slot shows the photo itself";
    // Counted after the first showing, so what that one loaded is part of the baseline. A texture
    // or sprite left behind by each of the four later rounds would raise the numbers.
    const std::size_t textures = engine().LiveAssetCount("Texture2D");
    const std::size_t sprites = engine().LiveAssetCount("Sprite");
    for (int i = 0; i < 4; ++i) {
        phone().SetCurrentMenu("default");
        Frames(2);
        phone().SetCurrentMenu("analyze");
        Frames(2);
    }
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), textures);
    EXPECT_EQ(engine().LiveAssetCount("Sprite"), sprites);
    EXPECT_NE(Analyze().submitButton->myImage->sprite(), MediaStore::PlaceholderSprite());
}

}  // namespace
}  // namespace wispdeck::testing
