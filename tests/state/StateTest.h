#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/io/FileTasks.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/ContentFolder.h"
#include "engine/render/Resources.h"
#include "evidence/MediaStore.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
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

    // A game scene's hub for `manager`, holding what a desk placed under it reads: a main camera and a
    // small catalogue whose one skin shows the packaged basic desk's top.
    Controller& MakeHub(SaveManager& manager) {
        if (engine().FindService<kiln::Resources>() == nullptr) {
            engine().Install(std::make_unique<kiln::Resources>(engine(), kiln::ContentFolder::BuiltIn()));
        }
        kiln::GameObject& eye = engine().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<kiln::Camera>();
        manager.shopCatalogJson =
            R"({"skin":[{"id":"desk_basic","appearance":{"model":"Assets/Resources/desks/desk_basic.gltf",)"
            R"("meshes":[{"mesh":"DeskTop","material":"Assets/Resources/desks/desk_basic/Birch.mat"}],)"
            R"("modelScale":1}}]})";
        Controller& hub = engine().CreateObject("Controller").AddComponent<Controller>();
        hub.saveScript = manager;
        return hub;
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
