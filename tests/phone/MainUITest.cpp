/*
 * Tests the phone shell's menu changes together with the hub's evidence selection. SetCurrentMenu
 * and Close move currentMenu and prevMenu, may clear the selection held by the hub, and start a
 * sound by making an object from a template. The tests read the menu names and hub fields directly
 * and count sound objects by name. The last test sets the screen's safe area and reads the notch
 * height the shell derives from it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "phone/MainUI.h"
#include "scene/Controller.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

// The shell and the hub on their own, without a scene around them; sounds are objects counted by name.
class MainUITest : public kiln::testing::KilnTest {
protected:
    MainUITest() {
        for (const char* name : {"open", "close", "camera"}) {
            // The lambda takes the name by value, as it is kept and called after this loop has
            // ended.
            engine().RegisterTemplate(name, [name](kiln::Scene& scene) -> kiln::GameObject& {
                return scene.engine().CreateObject(std::string("sound ") + name);
            });
        }
        hub_ = engine().CreateObject("Controller").AddComponent<Controller>();
        shell_ = engine().CreateObject("Phone").AddComponent<MainUI>();
        shell_->controlScript = hub_;
        shell_->openSound = engine().GetTemplate("open");
        shell_->closeSound = engine().GetTemplate("close");
        shell_->cameraSound = engine().GetTemplate("camera");
    }

    int Sounds(const std::string& name) {
        // Nothing here removes sound objects, so the count only grows within a test; callers
        // compare running totals or differences.
        int count = 0;
        for (kiln::Transform* transform : engine().FindObjectsOfType<kiln::Transform>()) {
            count += transform->gameObject().name() == "sound " + name ? 1 : 0;
        }
        return count;
    }

    void Select() {
        // Fills the hub with a pending selection limited to the desk. The flags differ from each
        // other so that clearing, which sets both to true, can be told apart from leaving them
        // alone.
        hub_->selectQuestItems = {QuestItem("photo", {"ghost"}, 10, 1, "a ghost")};
        hub_->selectedEvidences = {"some-id"};
        hub_->deskSelectAllowed = true;
        hub_->archiveSelectAllowed = false;
    }

    kiln::Ref<Controller> hub_;
    kiln::Ref<MainUI> shell_;
};

TEST_F(MainUITest, DefaultReadsAsNoneBeforeTheDeskStandsAndLeavesTheSelection) {
    // toolDeskSpawned is not set in this test, so "default" is stored as "none"; the close sound
    // and the clearing are skipped along with it.
    shell_->currentMenu = "shop";
    Select();
    shell_->SetCurrentMenu("default");
    EXPECT_EQ(shell_->currentMenu, "none");
    EXPECT_EQ(shell_->prevMenu, "shop");
    EXPECT_EQ(Sounds("close"), 0);
    EXPECT_EQ(hub_->selectedEvidences.size(), 1u);
    EXPECT_FALSE(hub_->archiveSelectAllowed);
}

TEST_F(MainUITest, GoingBackToDefaultWithTheDeskClearsTheSelectionEachTime) {
    hub_->toolDeskSpawned = true;
    shell_->currentMenu = "default";
    // Each round starts from "default", so asking for the menu that is already current must still
    // play the sound and clear the selection.
    for (int time = 1; time <= 2; ++time) {
        Select();
        shell_->SetCurrentMenu("default");
        EXPECT_EQ(shell_->currentMenu, "default");
        EXPECT_EQ(Sounds("close"), time);
        EXPECT_TRUE(hub_->selectQuestItems.empty());
        EXPECT_TRUE(hub_->selectedEvidences.empty());
        EXPECT_TRUE(hub_->deskSelectAllowed);
        EXPECT_TRUE(hub_->archiveSelectAllowed);
    }
    shell_->currentMenu = "none";
    Select();
    shell_->SetCurrentMenu("default");
    EXPECT_EQ(Sounds("close"), 2);  // from "none" there is nothing to close
    EXPECT_EQ(hub_->selectedEvidences.size(), 1u);
}

TEST_F(MainUITest, EachScreenPlaysItsOwnSound) {
    struct Case {
        const char* menu;
        const char* sound;
    };
    // A null sound marks a screen that plays neither the open nor the camera sound.
    const Case cases[] = {{"apps", "open"},     {"shop", "open"},    {"messages", "open"},
                          {"analyze", "open"},  {"stash", "open"},   {"settings", "open"},
                          {"camera", "camera"}, {"video", "camera"}, {"sound", "camera"},
                          {"skins", nullptr},   {"help", nullptr},   {"daily", nullptr}};
    for (const Case& c : cases) {
        // Counts are taken before the change, as sounds from earlier cases are still in the scene.
        const int open = Sounds("open");
        const int camera = Sounds("camera");
        shell_->SetCurrentMenu(c.menu);
        // A std::string must not be built from a null pointer, so null becomes an empty string,
        // which equals neither sound name.
        const std::string sound = c.sound == nullptr ? "" : c.sound;
        EXPECT_EQ(Sounds("open") - open, sound == "open" ? 1 : 0) << c.menu;
        EXPECT_EQ(Sounds("camera") - camera, sound == "camera" ? 1 : 0) << c.menu;
    }
}

TEST_F(MainUITest, ClosingTheStashReturnsToTheSelectionItCameFrom) {
    Select();  // an analysis: desk only
    shell_->currentMenu = "stash";
    // Closing the stash with a selection pending picks the target by archiveSelectAllowed: false
    // leads back to "analyze", true to "messages".
    shell_->Close();
    EXPECT_EQ(shell_->currentMenu, "analyze");
    EXPECT_TRUE(hub_->selectedEvidences.empty());
    Select();
    hub_->archiveSelectAllowed = true;  // a request
    shell_->currentMenu = "stash";
    shell_->Close();
    EXPECT_EQ(shell_->currentMenu, "messages");
    EXPECT_EQ(shell_->prevMenu, "default");
    // The earlier Close emptied the selection, so it has to be filled again.
    Select();
    shell_->currentMenu = "playbackphoto";
    shell_->Close();
    EXPECT_EQ(shell_->currentMenu, "stash");
    // With selectQuestItems empty there is no selection to return to, so closing the stash ends at
    // "default". It stays "default" although the desk does not stand here, whereas SetCurrentMenu
    // would store "none".
    hub_->selectQuestItems.clear();
    shell_->Close();
    EXPECT_EQ(shell_->currentMenu, "default");
}

TEST_F(MainUITest, TheNotchIsTheScreenOutsideTheSafeAreaRoundedHalfToEven) {
    struct Case {
        float safeHeight;
        int notched;
    };
    ExpectLog(kiln::LogKind::Error, "no SaveManager");  // the hub has no scene to start here
    // On a screen 1200 high the strips outside are 0, 75.5, 76.5 and 99.6. Both halves go to the
    // even 76, where rounding halves up would give 77 for the second; 99.6 becomes 100.
    for (const Case& c : {Case{1200, 0}, Case{1124.5f, 76}, Case{1123.5f, 76}, Case{1100.4f, 100}}) {
        engine().screen().SetSafeArea({0, 0, 540, c.safeHeight});
        // A new shell is made for each case, after the safe area is set, and the frame below lets
        // it start and work out its notch.
        kiln::Ref<MainUI> shell = engine().CreateObject("Notched").AddComponent<MainUI>();
        RunFrames(1);
        EXPECT_EQ(shell->notched, c.notched) << c.safeHeight;
        engine().Destroy(shell->gameObject());
    }
}

}  // namespace
}  // namespace wispdeck
