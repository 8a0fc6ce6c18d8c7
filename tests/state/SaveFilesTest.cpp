/*
 * Drives a SaveManager against a real data folder and compares what it leaves on disk with what it
 * keeps in memory. Two kinds of write are exercised: WriteFile asks for a deferred cycle that
 * later frames carry out, while WriteFileHang finishes before it returns. Most tests therefore run
 * one frame for the first read, wait until a resulting write is done, change the live state, write
 * again and inspect the save, settings and backups. File layers that fail, count or hold steps
 * show what happens when a cycle is interrupted or the game quits in the middle of one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Guid.h"
#include "engine/io/FileTasks.h"
#include "evidence/MediaStore.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
#include "scene/ToolDesk.h"
#include "state/SaveCodec.h"
#include "state/SaveIntegrity.h"
#include "state/SaveManager.h"
#include "tests/state/StateTest.h"
#include "tests/support/FaultLayer.h"

namespace wispdeck {
namespace {

using kiln::testing::FaultLayer;

// Holds every file creation, once held, until opened: a write cycle started meanwhile is surely still
// under way when the frame that started it ends.
class HeldLayer : public FaultLayer {
public:
    // Call this only once the first start's own write is done; a layer held earlier would block
    // that write at its first file creation.
    void Hold() { held_ = true; }
    // May be called once per layer, since a second set_value on the same promise throws. held_
    // stays true afterwards, but waiting on the ready future returns at once.
    void Open() { open_.set_value(); }

    // Only creations wait here; other steps of the layer, such as the moves of a rotation, run on
    // and may already have failed while the layer is held.
    kiln::FileStatus Create(const std::string& path, int& handle) override {
        if (held_) {
            opened_.wait();
        }
        return FaultLayer::Create(path, handle);
    }

private:
    // Atomic because the test's thread sets it while a file task may be reading it on another.
    std::atomic<bool> held_{false};
    std::promise<void> open_;
    // Must stay below open_, whose future it takes during initialisation. It is shared so that
    // more than one creation can wait on it.
    std::shared_future<void> opened_ = open_.get_future().share();
};

class SaveFiles : public testing::StateTest {
protected:
    // A deferred write of money 4711 whose steps fail by `mode` from the first on, still under way.
    SaveManager& StartAFailingCycle(FaultLayer::Mode mode) {
        // The first start writes through this layer with no fault armed, which leaves a good save
        // with money 1000 on disk for the failing cycle to endanger.
        auto layer = std::make_shared<HeldLayer>();
        SaveManager& manager = MakeManager(layer);
        RunFrames(1);
        RunUntilWritten(manager);
        manager.gameData.money = 4711;
        layer->Arm(mode, 0);
        layer->Hold();
        manager.WriteFile();
        RunFrames(1);
        // An EXPECT, as the ASSERT macros can only be used in functions that return void.
        EXPECT_TRUE(manager.fileTask.valid()) << "the cycle is under way";
        // No frame runs after this, so the cycle's outcome is still uncollected when the caller
        // gets the manager back. That is the state a quit has to deal with.
        layer->Open();
        return manager;
    }

    // A second run of the game on the same data folder, up to its first frame.
    struct NextStart {
        kiln::Engine engine;
        SaveManager* manager = nullptr;
    };
    // Builds a separate engine instead of using the fixture's, so the first manager stays alive
    // and both can be compared. The manager pointer belongs to the new engine and is valid only as
    // long as the returned object.
    std::unique_ptr<NextStart> StartAgain() {
        auto next = std::make_unique<NextStart>();
        next->engine.log().SetConsole(false);
        // Has to be set before the frame below, in which the manager reads its save from this
        // folder.
        next->engine.settings().dataDir = folder.path().string();
        next->engine.Install(std::make_unique<kiln::FileTasks>());
        kiln::GameObject& object = next->engine.CreateObject("GameManager");
        object.SetTag("GameManager");
        next->manager = &object.AddComponent<SaveManager>();
        next->engine.Frame(1.0f / 60);
        return next;
    }

    // A failed ASSERT in here marks the test as failed but returns only from this helper, so the
    // test body goes on.
    void Write(const std::filesystem::path& path, const std::string& text) {
        ASSERT_TRUE(kiln::Files::WriteText(path, text));
    }
};

TEST_F(SaveFiles, TheFirstStartInAnEmptyFolderWritesANewGameAndDefaultSettings) {
    SaveManager& manager = MakeManager();
    RunFrames(1);
    EXPECT_TRUE(manager.fileWriting);
    RunUntilWritten(manager);
    const std::string text = Read(SavePath());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // rfind with position 0 can only match at the start, so a result of 0 means the text begins
    // with this field.
    EXPECT_EQ(text.rfind("{\"agreedToPolicies\":false,", 0), 0u);
    GameData onDisk;
    ASSERT_TRUE(kiln::ReadJson(text, onDisk).ok());
    // The save carries its own check value: the token computed from the text has to equal the one
    // stored in this field. Changing the text without it gets the save refused.
    EXPECT_EQ(onDisk.prevAlignmentScore, SaveIntegrity::TokenValue(text));
    EXPECT_EQ(Read(SettingsPath()), SaveCodec::WriteSettings(SettingData()));
    EXPECT_FALSE(kiln::Files::Exists(BackupPath(1)));  // there was nothing to back up
    EXPECT_TRUE(kiln::IsGuidText(manager.gameData.deviceId.value_or("")));
    EXPECT_EQ(manager.gameData.money, 1000);
    EXPECT_EQ(manager.gameData.prevPlayedBuild, 1);
    EXPECT_FALSE(manager.isSaveInvalid);

    // The next start reads it without starting a new game, and keeps the device id.
    manager.gameData.money = 4242;
    // Writes before it returns, so the second run can be started without another frame here.
    manager.WriteFileHang();
    auto next = StartAgain();
    EXPECT_EQ(next->manager->gameData.money, 4242);
    EXPECT_FALSE(next->manager->isSaveInvalid);
    // Finding a readable save, this start asks for no write, unlike the first one in the empty
    // folder.
    EXPECT_FALSE(next->manager->fileWriting);
    EXPECT_EQ(next->manager->gameData.deviceId, manager.gameData.deviceId);
}

TEST_F(SaveFiles, BackupsHoldTheThreePreviousSavesNewestFirst) {
    SaveManager& manager = MakeManager();
    RunFrames(1);
    RunUntilWritten(manager);
    // Index 0 is the first start's save, so the save with money n ends up at index n.
    std::vector<std::string> saves{Read(SavePath())};
    for (int money = 1; money <= 5; ++money) {
        manager.gameData.money = money;
        manager.WriteFile();
        RunUntilWritten(manager);
        saves.push_back(Read(SavePath()));
        EXPECT_EQ(manager.gameData.money, money);
    }
    // Six saves were made. The file itself holds saves[5], the three backups hold 4, 3 and 2, and
    // saves[0] and saves[1] have been rotated out.
    EXPECT_NE(saves[5].find("\"money\":5,"), std::string::npos);
    EXPECT_EQ(Read(BackupPath(1)), saves[4]);
    EXPECT_EQ(Read(BackupPath(2)), saves[3]);
    EXPECT_EQ(Read(BackupPath(3)), saves[2]);
    std::vector<std::string> names;
    ASSERT_TRUE(kiln::Files::ListFolder(folder / "Previous Saves", names));
    EXPECT_EQ(names, (std::vector<std::string>{"save1.json", "save2.json", "save3.json"}));
}

TEST_F(SaveFiles, AReadBackReplacesTheRecordsWithTheSnapshotAndRebuildsTheDesk) {
    SaveManager& manager = MakeManager();
    Controller& hub = MakeHub(manager);
    ToolDesk& desk = engine().CreateObject("Desk").AddComponent<ToolDesk>();
    hub.toolDeskSpawned = true;
    hub.toolDeskScript = desk;
    manager.controlScript = hub;
    manager.gameData.bonusType = "photo";  // no bonus pick and no write of its own
    RunFrames(1);
    RunUntilWritten(manager);
    // Counted after the first cycle has finished, so that only the capture and the second cycle's
    // read-back add to it.
    const int rebuilds = desk.evidenceRebuilds();
    manager.AddEvidenceToDesk(2, 2, {1, 2, 3, 4, 5, 6, 7, 8}, {}, {}, "photo", {{"emf", 1, 1, 4, 0}}, {});
    const Evidence* before = &manager.gameData.deskEvidence[0];
    // Copied by value because the read-back replaces the records; the pointer taken above must not
    // be used after the write, and the record is looked up again by this id.
    const std::string id = before->id;
    manager.WriteFile();
    RunUntilWritten(manager);
    ASSERT_EQ(manager.gameData.deskEvidence.size(), 1u);
    const Evidence* after = manager.GetEvidenceFromId(id);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->focalEvidences[0].type, "emf");
    // The photo went to its media file, which the read-back record still names.
    EXPECT_TRUE(after->photo.empty());
    EXPECT_EQ(MediaStore::LoadPhotoBytes(after), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(desk.evidenceRebuilds(), rebuilds + 2);  // the capture, then the read-back
}

TEST_F(SaveFiles, AChangeMadeWhileACycleIsPendingReachesTheDiskInTheNextCycle) {
    SaveManager& manager = MakeManager();
    RunFrames(1);
    RunUntilWritten(manager);
    manager.gameData.money = 10;
    manager.WriteFile();
    RunFrames(1);  // the snapshot holds 10
    ASSERT_TRUE(manager.fileWriting);
    manager.gameData.money = 20;
    manager.WriteFile();  // dropped, but remembered
    manager.gameData.skins.desk = "desk_hang";
    manager.WriteFileHang();  // dropped too
    EXPECT_TRUE(manager.rewriteRequested());
    RunUntilWritten(manager);
    // The cycle under way wrote 10. Had its read-back been applied to the live state, the 20 set
    // meanwhile would be lost before the next cycle could save it.
    EXPECT_EQ(manager.gameData.money, 20);
    GameData onDisk;
    ASSERT_TRUE(kiln::ReadJson(Read(SavePath()), onDisk).ok());
    EXPECT_EQ(onDisk.money, 20);
    EXPECT_EQ(onDisk.skins.desk, "desk_hang");
    // Shows that the two dropped requests were answered by a single further cycle: a second one
    // would have moved the save with 20 into backup 1.
    EXPECT_NE(Read(BackupPath(1)).find("\"money\":10,"), std::string::npos);
}

TEST_F(SaveFiles, ASettingsWriteBeforeACycleCountsAsTheCyclesSettingsWrite) {
    auto layer = std::make_shared<FaultLayer>();
    SaveManager& manager = MakeManager(layer);
    RunFrames(1);
    RunUntilWritten(manager);
    // Mode Off injects no fault. Arming is done to restart the counts, as the first start has
    // already created both files.
    layer->Arm(FaultLayer::Mode::Off, -1);
    manager.settingData.music = false;
    manager.WriteSetting();
    manager.WriteFile();
    RunUntilWritten(manager);
    EXPECT_EQ(layer->creates("settings.json"), 1);
    EXPECT_EQ(layer->creates("save.json."), 1);

    // Settings changed after the settings write are written by the cycle after all.
    layer->Arm(FaultLayer::Mode::Off, -1);
    manager.settingData.music = true;
    manager.WriteSetting();
    manager.settingData.shadows = true;
    manager.WriteFile();
    RunUntilWritten(manager);
    // One creation comes from WriteSetting, which ran before shadows changed, and one from the
    // cycle, which finds the settings differ from those last written.
    EXPECT_EQ(layer->creates("settings.json"), 2);
    SettingData onDisk;
    ASSERT_TRUE(kiln::ReadJson(Read(SettingsPath()), onDisk).ok());
    EXPECT_TRUE(onDisk.shadows);
    EXPECT_TRUE(manager.settingData.shadows);
}

TEST_F(SaveFiles, TheTutorialLeavesTheDiskUntouched) {
    // Not a save the game could have produced, so any rewrite would show as a changed text.
    Write(SavePath(), "kept as it is");
    Tutorial::inTutorial = true;
    SaveManager& manager = MakeManager();
    RunFrames(2);
    manager.gameData.money = 1;
    manager.WriteFile();
    manager.WriteFileHang();
    manager.WriteSetting();
    manager.ReadFile();
    RunFrames(5);
    EXPECT_FALSE(manager.fileWriting);
    EXPECT_EQ(Read(SavePath()), "kept as it is");
    EXPECT_FALSE(kiln::Files::Exists(SettingsPath()));
    EXPECT_FALSE(kiln::Files::Exists(folder / "Previous Saves"));
    EXPECT_EQ(manager.gameData.money, 0);  // held at 0 in the tutorial's first steps
}

TEST_F(SaveFiles, AWriteAskedForJustBeforeTheTutorialBeginsIsNotMadeWithItsState) {
    SaveManager& manager = MakeManager();
    RunFrames(1);
    RunUntilWritten(manager);
    const std::string before = Read(SavePath());
    // Only asks for the write. No frame runs before the tutorial flag is set, so no snapshot of
    // the real game has been taken yet.
    manager.WriteFile();
    Tutorial::inTutorial = true;
    // Stands for the tutorial's state: if the pending request were still served, this empty game
    // would overwrite the player's save.
    manager.gameData = GameData();
    RunFrames(3);
    EXPECT_FALSE(manager.fileWriting);
    EXPECT_EQ(Read(SavePath()), before);
}

TEST_F(SaveFiles, ATamperedSaveStartsANewGameAndTouchesNoMedia) {
    GameData saved;
    saved.money = 1450;
    std::string text = SaveCodec::WriteSave(saved);
    // Both strings are 12 characters long, so the text stays well-formed JSON and only the value
    // changes. The stored token still belongs to 1450, and that mismatch is what gets the save
    // refused.
    text.replace(text.find("\"money\":1450"), 12, "\"money\":1460");
    Write(SavePath(), text);
    SaveManager& manager = MakeManager();
    RunFrames(1);
    EXPECT_TRUE(manager.isSaveInvalid);
    EXPECT_FALSE(manager.orphanSweepDone);
    EXPECT_EQ(manager.gameData.money, 1000);
    EXPECT_EQ(Read(SavePath()), text);  // it stays until the next rotation moves it away
    manager.WriteFile();
    RunUntilWritten(manager);
    EXPECT_EQ(Read(BackupPath(1)), text);
    // A successful write does not clear the mark: it lasts for the run, and the media sweep stays
    // off with it, so media named by the refused save is left alone.
    EXPECT_TRUE(manager.isSaveInvalid);
    EXPECT_FALSE(manager.orphanSweepDone);
}

TEST_F(SaveFiles, ALegacySaveIsReadAndWrittenBackPlain) {
    // Holds just two fields and no token, yet it is accepted: the old form is not refused for
    // lacking one.
    Write(SavePath(), SaveIntegrity::Rot39("{\"money\":3210,\"purchasedShopItems\":[\"emf\"]}"));
    SaveManager& manager = MakeManager();
    RunFrames(1);
    EXPECT_TRUE(manager.isEncryptedSave);
    EXPECT_FALSE(manager.isSaveInvalid);
    EXPECT_TRUE(manager.orphanSweepDone);
    EXPECT_EQ(manager.gameData.money, 3210);
    EXPECT_TRUE(manager.CheckIfBought("emf"));
    manager.WriteFile();
    RunUntilWritten(manager);
    // The flag describes the file on disk, so it drops once a cycle has replaced the old form with
    // a plain save.
    EXPECT_FALSE(manager.isEncryptedSave);
    SaveCodec::SaveReading reading = SaveCodec::ReadSave(Read(SavePath()));
    EXPECT_EQ(reading.form, SaveCodec::SaveForm::Plain);
    EXPECT_EQ(reading.data.money, 3210);
}

TEST_F(SaveFiles, AnUnreadableSaveLeavesTheLiveStateAndGoesToBackupOneAtTheNextWrite) {
    ExpectLog(kiln::LogKind::Error, "is no saved game");
    Write(SavePath(), "{\"money\":");
    Write(SettingsPath(), "{\"music\":false}");
    SaveManager& manager = MakeManager();
    RunFrames(1);
    // The live state is the usual starting balance, but unlike a first start no write follows, so
    // the unreadable file is not replaced on its own.
    EXPECT_EQ(manager.gameData.money, 1000);
    EXPECT_TRUE(manager.settingData.music);  // the read stopped before the settings
    EXPECT_FALSE(manager.fileWriting);
    manager.gameData.money = 77;
    // A repeated read of the same bad file has to fail without resetting the 77 to a new game's
    // values.
    manager.ReadFile();
    EXPECT_EQ(manager.gameData.money, 77);
    manager.WriteFile();
    RunUntilWritten(manager);
    EXPECT_EQ(Read(BackupPath(1)), "{\"money\":");
    EXPECT_EQ(SaveCodec::ReadSave(Read(SavePath())).data.money, 77);
}

// Four autosaves push any save out of the three backups; the one the game refused is kept aside once, so
// a person can put it back.
TEST_F(SaveFiles, ARefusedSaveIsKeptAsideOnceAndOutlivesTheBackups) {
    struct Case {
        const char* name;
        std::string text;
    };
    GameData saved;
    saved.money = 1450;
    std::string tampered = SaveCodec::WriteSave(saved);
    tampered.replace(tampered.find("\"money\":1450"), 12, "\"money\":1460");
    // The first text parses but fails the token check; the second lacks its last 40 characters and
    // does not parse at all. Both ways of being refused must keep a copy.
    const Case cases[] = {{"rejected", tampered}, {"unreadable", tampered.substr(0, tampered.size() - 40)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's copy and backups, so that the count of four files below holds
        // for each case alone.
        std::filesystem::remove_all(folder / "Previous Saves");
        // Allowed, not expected, because only the unreadable case logs it.
        AllowLog(kiln::LogKind::Error, "is no saved game");
        Write(SavePath(), c.text);
        SaveManager& manager = MakeManager();
        RunFrames(1);
        // Refuses the same file a second time; the count of four below shows that this adds no
        // second copy.
        manager.ReadFile();
        // The first write moves the refused save to backup 1, the next two push it to 2 and 3, and
        // the fourth drops it, leaving only the copy kept aside.
        for (int i = 0; i < 4; ++i) {
            manager.gameData.money = 10 + i;
            manager.WriteFile();
            RunUntilWritten(manager);
        }
        EXPECT_NE(Read(BackupPath(3)), c.text) << "the backups hold only the new game";
        std::vector<std::string> names;
        ASSERT_TRUE(kiln::Files::ListFolder(folder / "Previous Saves", names));
        ASSERT_EQ(names.size(), 4u);
        // The 20 characters are the 9 of the prefix and 11 of the stamp, down to the hour; minutes
        // and seconds are left open.
        EXPECT_EQ(names[0].substr(0, 20), "rejected-20260101T12") << "named by the UTC time of the refusal";
        EXPECT_TRUE(names[0].ends_with("Z.json")) << names[0];
        EXPECT_EQ(Read(folder / "Previous Saves" / names[0]), c.text);
        EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.end()),
                  (std::vector<std::string>{"save1.json", "save2.json", "save3.json"}));
        engine().Destroy(manager.gameObject());
        RunFrames(1);
    }
}

TEST_F(SaveFiles, AtMostThreeRefusedSavesAreKeptTheOldestGoingFirst) {
    ASSERT_TRUE(kiln::Files::CreateFolder(folder / "Previous Saves"));
    // With three copies already there, the new refusal makes four and the January one has to go.
    // The stamps have a fixed width and run from year to second, so order by name is order by
    // time.
    for (const char* stamp : {"20250101T000000Z", "20250301T000000Z", "20250201T000000Z"}) {
        Write(folder / "Previous Saves" / ("rejected-" + std::string(stamp) + ".json"), stamp);
    }
    // Valid JSON, but an array and not a saved game, so it is refused as unreadable.
    Write(SavePath(), "[\"no saved game\"]");
    ExpectLog(kiln::LogKind::Error, "is no saved game");
    MakeManager();
    RunFrames(1);
    std::vector<std::string> names;
    ASSERT_TRUE(kiln::Files::ListFolder(folder / "Previous Saves", names));
    EXPECT_EQ(names,
              (std::vector<std::string>{"rejected-20250201T000000Z.json", "rejected-20250301T000000Z.json",
                                        "rejected-20260101T120000Z.json"}));
}

// What a crash left of the atomic writes beside the save and its backups goes at the run's first read;
// nothing else there is touched, and a later read removes nothing.
TEST_F(SaveFiles, TheFirstReadRemovesExactlyTheTemporariesACrashLeftBesideTheSave) {
    const std::filesystem::path backups = folder / "Previous Saves";
    ASSERT_TRUE(kiln::Files::CreateFolder(backups));
    // Each name is that of a file the game writes, followed by a dot, two numbers joined by a
    // hyphen, and .tmp.
    const std::vector<std::filesystem::path> crashLeft = {
        folder / "save.json.123-4.tmp", folder / "settings.json.9-0.tmp",
        folder / "device-id.77-12.tmp", backups / "save1.json.5-6.tmp",
        backups / "save2.json.5-7.tmp", backups / "save3.json.123456-789.tmp",
    };
    // Each of these misses the pattern in one respect: no numbers, a letter or a gap in place of a
    // number, something after .tmp, a missing or extra dot, or a base name the game does not write
    // here, such as save4.json.
    const std::vector<std::filesystem::path> others = {
        folder / "save.json.tmp",       folder / "save.json.12-a.tmp", folder / "save.json.1-2.tmp.old",
        folder / "notes.json.1-2.tmp",  folder / "save.json1-2.tmp",   folder / ".save.json.1-2.tmp",
        backups / "save4.json.1-2.tmp", backups / "save1.json.tmp",    folder / "save.json.-2.tmp",
    };
    for (const auto* files : {&crashLeft, &others}) {
        for (const std::filesystem::path& path : *files) {
            Write(path, "left");
        }
    }
    GameData saved;
    // A readable save keeps this start from writing anew, so the files checked below are changed
    // by the first read alone.
    Write(SavePath(), SaveCodec::WriteSave(saved));
    SaveManager& manager = MakeManager();
    RunFrames(1);
    for (const std::filesystem::path& path : crashLeft) {
        EXPECT_FALSE(kiln::Files::Exists(path)) << path;
    }
    for (const std::filesystem::path& path : others) {
        EXPECT_TRUE(kiln::Files::Exists(path)) << path;
    }
    Write(crashLeft[0], "left by another game running beside this one");
    manager.ReadFile();
    EXPECT_TRUE(kiln::Files::Exists(crashLeft[0]));
}

TEST_F(SaveFiles, UnreadableSettingsKeepTheLiveOnes) {
    ExpectLog(kiln::LogKind::Error, "holds no settings");
    GameData saved;
    saved.money = 5;
    Write(SavePath(), SaveCodec::WriteSave(saved));
    // Well-formed JSON that is no settings object. The save beside it is still taken over, so one
    // bad file does not spoil the other.
    Write(SettingsPath(), "[true]");
    SaveManager& manager = MakeManager();
    // Set before the first frame, so a read that fell back to default settings would be noticed.
    manager.settingData.sounds = false;
    RunFrames(1);
    EXPECT_EQ(manager.gameData.money, 5);
    EXPECT_FALSE(manager.settingData.sounds);
}

TEST_F(SaveFiles, DeletedSettingsKeepTheirLiveValuesUntilTheNextWrite) {
    SaveManager& manager = MakeManager();
    RunFrames(1);
    RunUntilWritten(manager);
    manager.settingData.orientation = 1;
    manager.WriteFileHang();
    ASSERT_TRUE(kiln::Files::Delete(SettingsPath()));
    // A missing settings file is not taken as a request for defaults: the orientation of 1 stays
    // and the next cycle writes it out again.
    manager.ReadFile();
    EXPECT_EQ(manager.settingData.orientation, 1);
    manager.WriteFile();
    RunUntilWritten(manager);
    EXPECT_NE(Read(SettingsPath()).find("\"orientation\":1,"), std::string::npos);
}

TEST_F(SaveFiles, AFailedDeferredWriteKeepsTheLiveStateAndTheNextRequestRetries) {
    ExpectLog(kiln::LogKind::Error, "the save was not written");
    auto layer = std::make_shared<FaultLayer>();
    SaveManager& manager = MakeManager(layer);
    RunFrames(1);
    RunUntilWritten(manager);
    const std::string good = Read(SavePath());
    manager.gameData.money = 31;
    layer->Arm(FaultLayer::Mode::FailOne, 0);  // the first step of the rotation
    manager.WriteFile();
    RunUntilWritten(manager);
    // A failure does not queue a retry by itself; the 31 waits in memory until something asks for
    // a write again.
    EXPECT_FALSE(manager.rewriteRequested());
    EXPECT_EQ(manager.gameData.money, 31);  // not read back over from the older file
    EXPECT_EQ(Read(SavePath()), good);
    layer->Arm(FaultLayer::Mode::Off, -1);
    manager.WriteFile();
    RunUntilWritten(manager);
    EXPECT_EQ(SaveCodec::ReadSave(Read(SavePath())).data.money, 31);
}

TEST_F(SaveFiles, QuittingWritesWhatWasAskedForButNotYetWritten) {
    SaveManager& manager = MakeManager();
    RunFrames(1);
    RunUntilWritten(manager);
    manager.gameData.money = 64;
    manager.WriteFile();
    // No frame has run since the request, so it is the shutdown that has to write the 64.
    EndEngine();
    EXPECT_EQ(SaveCodec::ReadSave(Read(SavePath())).data.money, 64);
}

// A cycle already under way when the game quits may fail with no later frame to see it: the quit reports
// it as the cycle would, tries once more at once, and says what was lost if that fails too.
TEST_F(SaveFiles, AWriteThatFailsWhileTheGameQuitsIsReportedAndTriedOnceMore) {
    // FailOne spends its single fault on step 0, so the second attempt made during the quit goes
    // through.
    StartAFailingCycle(FaultLayer::Mode::FailOne);
    // Registered after the cycle began but before the quit, because the failure is reported only
    // when the shutdown collects the cycle's result.
    ExpectLog(kiln::LogKind::Error, "SaveManager: the save was not written: cannot rotate the backups");
    EndEngine();
    EXPECT_EQ(SaveCodec::ReadSave(Read(SavePath())).data.money, 4711);
}

TEST_F(SaveFiles, AWriteThatFailsTwiceWhileTheGameQuitsSaysWhatWasNotSaved) {
    // With StopAll the steps after the first fail too, so the retry cannot succeed and the older
    // save has to remain.
    StartAFailingCycle(FaultLayer::Mode::StopAll);
    const std::string before = Read(SavePath());
    ExpectLog(kiln::LogKind::Error, "SaveManager: the save was not written: cannot rotate the backups");
    // These two messages may appear but are not required; the test insists only on the first
    // failure and the final notice of what was lost.
    AllowLog(kiln::LogKind::Error, "SaveManager: the settings were not written");
    AllowLog(kiln::LogKind::Error, "SaveManager: cannot rotate the backups");
    ExpectLog(kiln::LogKind::Error, "SaveManager: quitting with the save and the settings not written");
    EndEngine();
    EXPECT_EQ(Read(SavePath()), before);
    // Confirms that the text compared above is the first start's whole save, not an empty or
    // half-written file.
    EXPECT_EQ(SaveCodec::ReadSave(before).data.money, 1000);
}

TEST_F(SaveFiles, ANewSaveWaitsForPendingWritesThenDeletesTheSaveAndQuits) {
    SaveManager& manager = MakeManager();
    RunFrames(1);
    RunFrames(1);  // the first cycle's tasks are under way
    manager.NewSave();
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_FALSE(kiln::Files::Exists(SavePath()));
    EndEngine();
    // The shutdown writes what is still pending, so this second check makes sure that it does not
    // bring the deleted save back.
    EXPECT_FALSE(kiln::Files::Exists(SavePath()));
}

}  // namespace
}  // namespace wispdeck
