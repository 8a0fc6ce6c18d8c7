/*
 * Checks how an Evidence record moves its photo, video and sound into files named after its id,
 * leaving its own arrays empty. The constructor that takes media does this at once, and
 * MigrateMediaToDisk does it for a record that still holds them inline. The tests compare the
 * files' bytes and the arrays left behind; the result of a migration tells whether the record
 * changed, by moved media or by a new id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Guid.h"
#include "engine/io/JsonRecord.h"
#include "evidence/Evidence.h"
#include "evidence/MediaStore.h"
#include "tests/evidence/MediaTest.h"
#include "tests/support/FaultLayer.h"

namespace wispdeck {
namespace {

using kiln::testing::FaultLayer;
using testing::Bytes;

class EvidenceMedia : public testing::MediaTest {
protected:
    // A record as an older save holds it: every medium inline.
    static Evidence Inline(std::string id) {
        Evidence evidence;
        evidence.id = std::move(id);
        evidence.type = "video";
        evidence.frameWidth = 1;
        evidence.frameHeight = 1;
        evidence.photo = {1, 2};
        evidence.video = {3, 4};
        evidence.sound = {1.0f};
        return evidence;
    }
};

TEST_F(EvidenceMedia, ANewEvidenceGetsAGuidAndEachMediumAFileOfItsOwn) {
    Evidence evidence(1, 1, {0x1F, 0x00}, {0xE0, 0x07, 0x00, 0xF8}, {0.5f}, "video", {}, {});
    EXPECT_TRUE(kiln::IsGuidText(evidence.id));
    EXPECT_TRUE(evidence.photo.empty());
    EXPECT_TRUE(evidence.video.empty());
    EXPECT_TRUE(evidence.sound.empty());
    EXPECT_EQ(FileBytes(MediaPath(evidence.id + ".photo")), (Bytes{0x1F, 0x00}));
    EXPECT_EQ(FileBytes(MediaPath(evidence.id + ".video")), (Bytes{0xE0, 0x07, 0x00, 0xF8}));
    // Samples are stored as the four bytes of a float, lowest first: 0.5f is 0x3F000000, and the
    // 1.0f used by Inline is 0x3F800000.
    EXPECT_EQ(FileBytes(MediaPath(evidence.id + ".sound")), (Bytes{0x00, 0x00, 0x00, 0x3F}));
    EXPECT_TRUE(evidence.messageUploadingTo.empty());
    // The save then carries no media at all.
    EXPECT_NE(kiln::WriteJson(evidence).find("\"photo\":[],\"video\":[],\"sound\":[]"), std::string::npos);
}

TEST_F(EvidenceMedia, MigrationMovesInlineMediaToFilesOnce) {
    Evidence evidence = Inline(kiln::NewGuid());
    EXPECT_TRUE(evidence.MigrateMediaToDisk());
    EXPECT_TRUE(evidence.photo.empty());
    EXPECT_TRUE(evidence.video.empty());
    EXPECT_TRUE(evidence.sound.empty());
    EXPECT_EQ(FileBytes(MediaPath(evidence.id + ".photo")), (Bytes{1, 2}));
    EXPECT_EQ(FileBytes(MediaPath(evidence.id + ".video")), (Bytes{3, 4}));
    EXPECT_EQ(FileBytes(MediaPath(evidence.id + ".sound")), (Bytes{0x00, 0x00, 0x80, 0x3F}));
    EXPECT_FALSE(evidence.MigrateMediaToDisk()) << "nothing is left to move";
}

TEST_F(EvidenceMedia, ARecordWithoutAnIdGetsOneEvenWithoutMedia) {
    Evidence evidence;
    evidence.type = "photo";
    // True although no file is written, since the new id alone changes the record.
    EXPECT_TRUE(evidence.MigrateMediaToDisk());
    EXPECT_TRUE(kiln::IsGuidText(evidence.id));
    EXPECT_TRUE(ListMedia().empty());
}

TEST_F(EvidenceMedia, AMediumThatCannotBeWrittenStaysInTheRecord) {
    auto layer = std::make_shared<FaultLayer>();
    // The photo is written first, so failure 0 falls on it; the video and sound must still be
    // tried afterwards.
    layer->Arm(FaultLayer::Mode::FailOne, 0);  // only the photo's write fails
    MediaStore::SetFileLayer(layer);
    Evidence evidence = Inline(kiln::NewGuid());
    EXPECT_TRUE(evidence.MigrateMediaToDisk());
    EXPECT_EQ(evidence.photo, (Bytes{1, 2}));
    EXPECT_TRUE(evidence.video.empty());
    EXPECT_TRUE(evidence.sound.empty());
    // The names are compared in alphabetical order, and the failed photo must leave no file
    // behind.
    EXPECT_EQ(ListMedia(), (std::vector<std::string>{evidence.id + ".sound", evidence.id + ".video"}));

    // Now nothing can be moved and the id is already a GUID, so the record stays as it was and the
    // result is false.
    layer->Arm(FaultLayer::Mode::StopAll, 0);
    Evidence stuck = Inline(kiln::NewGuid());
    EXPECT_FALSE(stuck.MigrateMediaToDisk());
    EXPECT_EQ(stuck.photo, (Bytes{1, 2}));
    EXPECT_EQ(stuck.sound, (std::vector<float>{1.0f}));
}

TEST_F(EvidenceMedia, ARecordWhoseIdIsNoGuidKeepsItsMediaAndItsId) {
    // Other records (a request under analysis) may name it by this id, so it is not replaced.
    Evidence evidence = Inline("../../save");
    EXPECT_FALSE(evidence.MigrateMediaToDisk());
    EXPECT_EQ(evidence.id, "../../save");
    EXPECT_EQ(evidence.video, (Bytes{3, 4}));
    EXPECT_TRUE(Logged("MediaStore: refused the id"));
    // As part of a path, this id would climb two folders before naming save.photo.
    EXPECT_FALSE(std::filesystem::exists(folder / "save.photo"));
}

}  // namespace
}  // namespace wispdeck
