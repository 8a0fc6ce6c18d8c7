#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/io/FileTasks.h"
#include "engine/io/Files.h"
#include "evidence/MediaStore.h"
#include "phone/Tutorial.h"
#include "state/SaveManager.h"
#include "state/TimeManager.h"
#include "tests/support/KilnTest.h"
#include "tests/support/TempFolder.h"

namespace wispdeck::testing {

// An Engine with file tasks, a fresh data folder and the game's statics reset around each test.
class StateTest : public kiln::testing::KilnTest {
protected:
    StateTest() {
        Tutorial::ResetForTests();
        TimeManager::ResetForTests();
        MediaStore::ResetForTests();
        engine().settings().dataDir = folder.path().string();
        engine().Install(std::make_unique<kiln::FileTasks>());
    }
    ~StateTest() override {
        EndEngine();
        Tutorial::ResetForTests();
        TimeManager::ResetForTests();
        MediaStore::ResetForTests();
    }

    // The persistent manager object as the start scene makes it. Its Start (the first read) runs with
    // the next frame, so a test may set a file layer first.
    SaveManager& MakeManager(std::shared_ptr<kiln::FileLayer> layer = nullptr) {
        kiln::GameObject& object = engine().CreateObject("GameManager");
        object.SetTag("GameManager");
        SaveManager& manager = object.AddComponent<SaveManager>();
        manager.fileLayer = std::move(layer);
        return manager;
    }

    // Frames until no deferred write is pending. The writes run on the file worker in real time, so
    // the frames wait for it a little each.
    void RunUntilWritten(SaveManager& manager) {
        for (int i = 0; i < 5000; ++i) {
            RunFrames(1);
            if (!manager.fileWriting) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "the deferred write never finished";
    }

    std::string Read(const std::filesystem::path& path) const {
        std::string text;
        kiln::Files::ReadText(path, text, 1 << 30);
        return text;
    }
    std::filesystem::path SavePath() const { return folder / "save.json"; }
    std::filesystem::path SettingsPath() const { return folder / "settings.json"; }
    std::filesystem::path BackupPath(int n) const {
        return folder / "Previous Saves" / ("save" + std::to_string(n) + ".json");
    }

    kiln::testing::TempFolder folder;
};

}  // namespace wispdeck::testing
