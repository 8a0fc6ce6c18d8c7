#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/io/AtomicFile.h"
#include "state/SaveCodec.h"
#include "tests/state/StateTest.h"
#include "tests/support/FaultLayer.h"

namespace wispdeck {
namespace {

using kiln::testing::FaultLayer;

// Every step of a save (the backup rotation, each temporary file's write, flush and rename, the settings
// write) is made to fail, or to stop as if the game died there. After each, the save on disk is a whole
// save: the last good one, or the new one once its rename went through.
class SaveFaults : public testing::StateTest {
protected:
    struct Outcome {
        int steps = 0;
        std::string good;  // the save before the faulty write
        std::string save;  // the save after it
    };

    // A folder with a good save and three backups, then one immediate write with the fault armed.
    Outcome WriteWithFault(FaultLayer::Mode mode, int step, int money) {
        auto layer = std::make_shared<FaultLayer>();
        SaveManager& manager = MakeManager(layer);
        RunFrames(1);
        RunUntilWritten(manager);
        for (int i = 0; i < 3; ++i) {
            manager.WriteFileHang();
        }
        const std::string good = Read(SavePath());
        manager.gameData.money = money;
        layer->Arm(mode, step);
        manager.WriteFileHang();
        Outcome outcome{layer->steps(), good, Read(SavePath())};
        engine().Destroy(manager.gameObject());
        RunFrames(1);
        return outcome;
    }
};

TEST_F(SaveFaults, EveryFailedOrStoppedStepLeavesAWholeSave) {
    AllowLog(kiln::LogKind::Error, "SaveManager: cannot");
    const int steps = WriteWithFault(FaultLayer::Mode::Off, -1, 1).steps;
    ASSERT_GE(steps, 17);  // three rotation moves, then three files of five steps
    for (FaultLayer::Mode mode : {FaultLayer::Mode::FailOne, FaultLayer::Mode::StopAll}) {
        for (int step = 0; step < steps; ++step) {
            const int money = 100 + step;
            Outcome outcome = WriteWithFault(mode, step, money);
            SaveCodec::SaveReading reading = SaveCodec::ReadSave(outcome.save);
            ASSERT_EQ(reading.form, SaveCodec::SaveForm::Plain) << "step " << step;
            EXPECT_TRUE(outcome.save == outcome.good || reading.data.money == money) << "step " << step;
        }
    }
}

TEST_F(SaveFaults, TheNextStartReadsTheLastGoodSaveAfterAStopBeforeTheRename) {
    auto layer = std::make_shared<FaultLayer>();
    SaveManager& manager = MakeManager(layer);
    RunFrames(1);
    RunUntilWritten(manager);
    manager.gameData.money = 2024;
    manager.WriteFileHang();
    const std::string good = Read(SavePath());
    // Find the rename of the save's temporary file and stop right there.
    layer->Arm(FaultLayer::Mode::Off, -1);
    manager.WriteFileHang();
    const std::vector<std::string> log = layer->log();
    int renameAt = -1;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i].rfind("rename ", 0) == 0 && log[i].ends_with("-> " + SavePath().string())) {
            renameAt = static_cast<int>(i);
        }
    }
    ASSERT_GE(renameAt, 0);
    manager.gameData.money = 9;
    layer->Arm(FaultLayer::Mode::StopAll, renameAt);
    AllowLog(kiln::LogKind::Error, "SaveManager: cannot");
    manager.WriteFileHang();
    EXPECT_EQ(Read(SavePath()), good);
    // The temporary file the stop left behind is named as one, for the media sweep to clear.
    std::vector<std::string> names;
    ASSERT_TRUE(kiln::Files::ListFolder(folder.path(), names));
    int temporaries = 0;
    for (const std::string& name : names) {
        temporaries += kiln::AtomicFile::IsTemporaryName(name);
    }
    EXPECT_EQ(temporaries, 1);
    engine().Destroy(manager.gameObject());
    RunFrames(1);

    SaveManager& next = MakeManager();
    RunFrames(1);
    EXPECT_EQ(next.gameData.money, 2024);
    EXPECT_FALSE(next.isSaveInvalid);
    ASSERT_TRUE(kiln::Files::ListFolder(folder.path(), names));
    EXPECT_TRUE(std::none_of(names.begin(), names.end(), kiln::AtomicFile::IsTemporaryName))
        << "the next start removes it";
}

}  // namespace
}  // namespace wispdeck
