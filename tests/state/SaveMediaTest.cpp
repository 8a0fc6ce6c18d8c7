/*
 * Checks how photo, video and sound data move between the save text and the files in the Media
 * folder, and when files there are deleted. A test typically puts a save and some media files on
 * disk, starts a manager, whose first frame performs the first read, and then looks at the
 * records, the files and the rewritten save. Writes are deferred, so RunUntilWritten has to come
 * before the save text is read again. The last tests share player_ and orphan_, which
 * SaveWithOnePhoto sets and MediaLeft uses, so the save must be built before that check.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Guid.h"
#include "engine/io/Files.h"
#include "evidence/MediaStore.h"
#include "state/SaveCodec.h"
#include "state/SaveIntegrity.h"
#include "tests/state/StateTest.h"
#include "tests/support/FaultLayer.h"

namespace wispdeck {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Two RGB565 pixels, red then green, as little-endian words.
const Bytes kTwoPixels{0x00, 0xF8, 0xE0, 0x07};

class SaveMedia : public testing::StateTest {
protected:
    std::filesystem::path MediaPath(const std::string& name) const { return folder / "Media" / name; }

    // The read's result is not checked here, so a file that could not be read has to show up in
    // the caller's comparison of the bytes.
    Bytes FileBytes(const std::filesystem::path& path) const {
        Bytes bytes;
        kiln::Files::ReadBytes(path, bytes, 1 << 30);
        return bytes;
    }
    // ASSERT_TRUE leaves only this function when the write fails: the failure is recorded, but the
    // calling test runs on.
    void Put(const std::filesystem::path& path, const std::string& text) const {
        kiln::Files::CreateFolder(path.parent_path());
        ASSERT_TRUE(kiln::Files::WriteText(path, text));
    }

    // A save holding one record whose photo is on disk, and an orphaned video beside it. Returns the text.
    std::string SaveWithOnePhoto() {
        GameData saved;
        saved.deskEvidence.push_back(InlinePhoto());
        // With the inline bytes gone, the id alone ties the record to its photo, which lies in
        // Media under that id plus ".photo".
        saved.deskEvidence[0].photo.clear();
        player_ = saved.deskEvidence[0].id;
        orphan_ = kiln::NewGuid();
        Put(MediaPath(player_ + ".photo"), "the player_'s photo");
        Put(MediaPath(orphan_ + ".video"), "no record owns it");
        return SaveCodec::WriteSave(saved);
    }
    // The text with its integrity value worked out again, as a careful editor would.
    static std::string Resealed(std::string text) {
        // start is the first character after the marker, and the old value runs from there to the
        // next comma. TokenValue is worked out before replace changes the text, and it is
        // dereferenced directly, so pass only text for which it yields a value.
        const std::size_t start = text.find(SaveIntegrity::kMarker) + SaveIntegrity::kMarker.size();
        text.replace(start, text.find(',', start) - start, std::to_string(*SaveIntegrity::TokenValue(text)));
        return text;
    }
    // Starts the game on the folder, then saves once and reads the save back.
    SaveManager& StartAndSave() {
        SaveManager& manager = MakeManager();
        // The first read happens in this frame, so the save on disk and any expected log line must
        // be in place before the call.
        RunFrames(1);
        manager.WriteFile();
        RunUntilWritten(manager);
        return manager;
    }
    // True only while both files exist, so a sweep that took just the orphan counts as a loss too.
    bool MediaLeft() const {
        return std::filesystem::exists(MediaPath(player_ + ".photo")) &&
               std::filesystem::exists(MediaPath(orphan_ + ".video"));
    }

    std::string player_;
    std::string orphan_;

    // A record as an older build stored it, its media inline.
    static Evidence InlinePhoto() {
        Evidence evidence;
        evidence.id = kiln::NewGuid();
        evidence.type = "photo";
        evidence.frameWidth = 2;
        evidence.frameHeight = 1;
        // Two pixels by one, at two bytes each, make the four bytes of kTwoPixels, so frame size
        // and data agree.
        evidence.photo = kTwoPixels;
        return evidence;
    }
};

TEST_F(SaveMedia, ASaveWithInlineMediaMovesThemToFilesAndTheNextWriteLeavesTheArraysOut) {
    GameData saved;
    saved.deskEvidence.push_back(InlinePhoto());
    Evidence sound;
    sound.id = kiln::NewGuid();
    sound.type = "sound";
    sound.frameWidth = -1;
    sound.frameHeight = -1;
    sound.sound = {0.5f, -1.0f};
    saved.archiveEvidence.push_back(sound);
    const std::string text = SaveCodec::WriteSave(saved);
    // The bytes 00 F8 E0 07 are written as the decimals 0, 248, 224 and 7. Finding them proves
    // that the starting save carries its media inline, so that there is something to move.
    ASSERT_NE(text.find("\"photo\":[0,248,224,7]"), std::string::npos);
    Put(SavePath(), text);

    SaveManager& manager = MakeManager();
    RunFrames(1);
    EXPECT_TRUE(manager.fileWriting) << "the migration asks for a write";
    EXPECT_TRUE(manager.gameData.deskEvidence[0].photo.empty());
    EXPECT_EQ(FileBytes(MediaPath(saved.deskEvidence[0].id + ".photo")), kTwoPixels);
    // Sound samples are stored as little-endian 32-bit floats: 0.5 is 0x3F000000, giving 0, 0, 0,
    // 3F, and -1.0 is 0xBF800000, giving 0, 0, 80, BF.
    EXPECT_EQ(FileBytes(MediaPath(sound.id + ".sound")), (Bytes{0, 0, 0, 0x3F, 0, 0, 0x80, 0xBF}));

    RunUntilWritten(manager);
    const std::string written = Read(SavePath());
    EXPECT_NE(written.find("\"photo\":[],\"video\":[],\"sound\":[]"), std::string::npos) << written;
    EXPECT_EQ(written.find("[0,248,224,7]"), std::string::npos) << written;
    EXPECT_EQ(manager.gameData.deskEvidence[0].id, saved.deskEvidence[0].id);
    // The array in memory is empty by now, so these bytes can only come through the record's media
    // file.
    EXPECT_EQ(MediaStore::LoadPhotoBytes(&manager.gameData.deskEvidence[0]), kTwoPixels);
}

TEST_F(SaveMedia, ACaptureWhoseFileCannotBeWrittenTravelsInTheSaveUntilALaterLoadMovesIt) {
    SaveManager& manager = MakeManager();
    RunFrames(1);
    // Lets the write that follows the start finish before the fault goes in, so that the write
    // checked below is the one asked for here.
    RunUntilWritten(manager);
    auto broken = std::make_shared<kiln::testing::FaultLayer>();
    // StopAll from step 0 fails every file step, the very first included. Only MediaStore is given
    // this layer, which is why the photo's file fails while the save itself is still written.
    broken->Arm(kiln::testing::FaultLayer::Mode::StopAll, 0);
    MediaStore::SetFileLayer(broken);
    manager.AddEvidenceToDesk(2, 1, kTwoPixels, {}, {}, "photo", {{"emf", 1, 1, 4, 0}}, {});
    EXPECT_TRUE(Logged("MediaStore: failed to write "));
    EXPECT_EQ(manager.gameData.deskEvidence[0].photo, kTwoPixels);
    manager.WriteFile();
    RunUntilWritten(manager);
    EXPECT_NE(Read(SavePath()).find("\"photo\":[0,248,224,7]"), std::string::npos);
    EXPECT_EQ(manager.gameData.deskEvidence[0].photo, kTwoPixels) << "the read-back could not move it either";

    MediaStore::SetFileLayer(nullptr);
    // With working files again, this read finds the inline photo, moves it to its file and leads
    // to another write, which drops the array from the save.
    manager.ReadFile();
    const std::string id = manager.gameData.deskEvidence[0].id;
    EXPECT_EQ(FileBytes(MediaPath(id + ".photo")), kTwoPixels);
    RunUntilWritten(manager);
    EXPECT_EQ(Read(SavePath()).find("[0,248,224,7]"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(MediaPath(id + ".photo.tmp")));
}

TEST_F(SaveMedia, TheFirstLoadOfTheRunSweepsMediaNoRecordOwnsAndLaterLoadsDoNot) {
    GameData saved;
    saved.archiveEvidence.push_back(InlinePhoto());
    saved.archiveEvidence[0].photo.clear();
    const std::string kept = saved.archiveEvidence[0].id;
    const std::string orphan = kiln::NewGuid();
    Put(SavePath(), SaveCodec::WriteSave(saved));
    Put(MediaPath(kept + ".photo"), "kept");
    Put(MediaPath(orphan + ".video"), "orphan");
    // The record owns the finished photo but not this temporary file, so the sweep must remove it
    // although it bears the same id.
    Put(MediaPath(kept + ".photo.tmp"), "half written");
    Put(MediaPath("notes.txt"), "not media");

    SaveManager& manager = MakeManager();
    RunFrames(1);
    EXPECT_TRUE(manager.orphanSweepDone);
    EXPECT_TRUE(std::filesystem::exists(MediaPath(kept + ".photo")));
    EXPECT_TRUE(std::filesystem::exists(MediaPath("notes.txt")));
    EXPECT_FALSE(std::filesystem::exists(MediaPath(orphan + ".video")));
    EXPECT_FALSE(std::filesystem::exists(MediaPath(kept + ".photo.tmp")));

    // This orphan appears after the sweep has run. The write below reads the save back, and that
    // read must leave the file alone.
    Put(MediaPath(orphan + ".sound"), "left by a later collect");
    manager.WriteFile();
    RunUntilWritten(manager);
    EXPECT_TRUE(std::filesystem::exists(MediaPath(orphan + ".sound")));
}

TEST_F(SaveMedia, ARejectedSaveLeavesEveryMediaFileAlone) {
    GameData saved;
    saved.money = 1450;
    std::string text = SaveCodec::WriteSave(saved);
    // Both strings are 12 characters long, so only the amount changes. The integrity value still
    // belongs to 1450, and the save is rejected.
    text.replace(text.find("\"money\":1450"), 12, "\"money\":1460");
    Put(SavePath(), text);
    const std::string player = kiln::NewGuid();
    Put(MediaPath(player + ".photo"), "the player's photo");
    SaveManager& manager = MakeManager();
    RunFrames(1);
    ASSERT_TRUE(manager.isSaveInvalid);
    EXPECT_TRUE(std::filesystem::exists(MediaPath(player + ".photo")));
}

// A start that cannot tell which media are the player's touches none of them for the whole run, though the
// next write stores a new game whose re-read would otherwise count as the run's first good read.
TEST_F(SaveMedia, AStartWithoutATrustworthySaveDeletesNoMediaForTheWholeRun) {
    struct Case {
        const char* name;
        // Null stands for a start with no save file: the media files are still on disk, but the
        // text is never written. The lambdas must capture nothing to convert to this plain
        // function pointer.
        std::string (*damage)(std::string text);
        const char* error;
    };
    // The first case loses its last 40 characters and is unfinished JSON, while the second is
    // valid JSON but an array. The third changes the 1000 that a fresh GameData holds to 1010
    // without resealing, so it parses but is rejected.
    const Case cases[] = {
        {"a save cut short", [](std::string text) { return text.substr(0, text.size() - 40); },
         "is no saved game"},
        {"a save that is no record", [](std::string) { return std::string("[1,2,3]"); }, "is no saved game"},
        {"a rejected save",
         [](std::string text) { return text.replace(text.find("\"money\":1000"), 12, "\"money\":1010"); },
         nullptr},
        {"no save at all", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = SaveWithOnePhoto();
        if (c.damage != nullptr) {
            Put(SavePath(), c.damage(text));
        }
        if (c.error != nullptr) {
            ExpectLog(kiln::LogKind::Error, c.error);
        }
        SaveManager& manager = StartAndSave();
        EXPECT_FALSE(manager.orphanSweepDone);
        EXPECT_TRUE(MediaLeft());
        // The old manager must be gone before the next case makes one, because a second manager
        // object destroys itself. The folder is emptied after that, so no file reaches the next
        // case.
        engine().Destroy(manager.gameObject());
        RunFrames(1);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
    }
}

TEST_F(SaveMedia, ANullAmongTheRecordsIsSkippedAndThatReadSweepsNothing) {
    std::string text = SaveWithOnePhoto();
    // The desk list holds one record, so the null lands behind it at index 1, the index named in
    // the expected log line.
    text.insert(text.find("],\"archiveEvidence\""), ",null");
    // Without a matching integrity value the save would be rejected as a whole, and the skipping
    // of the null would go untested.
    Put(SavePath(), Resealed(text));
    SaveManager& manager = StartAndSave();
    EXPECT_TRUE(
        Logged("SaveManager: the save was read with values left out: deskEvidence[1]: expected an object"));
    ASSERT_EQ(manager.gameData.deskEvidence.size(), 1u);
    EXPECT_EQ(manager.gameData.deskEvidence[0].id, player_);
    // An entry that was left out might have owned one of the files, so a partial read is no ground
    // for deleting any.
    EXPECT_FALSE(manager.orphanSweepDone);
    EXPECT_TRUE(MediaLeft());
}

// The counterpart to the two tests above: the same save, undamaged, does lose its orphan, so their
// files survive because of the damage and not because sweeping is idle.
TEST_F(SaveMedia, OnlyASaveReadWholeAtStartIsSwept) {
    Put(SavePath(), SaveWithOnePhoto());
    SaveManager& manager = StartAndSave();
    EXPECT_TRUE(manager.orphanSweepDone);
    EXPECT_TRUE(std::filesystem::exists(MediaPath(player_ + ".photo")));
    EXPECT_FALSE(std::filesystem::exists(MediaPath(orphan_ + ".video")));
}

}  // namespace
}  // namespace wispdeck
