#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/input/TouchInput.h"
#include "engine/math/Rect.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UiSystem.h"
#include "tests/scenes/GhostTest.h"

namespace wispdeck::testing {
namespace {

// The debug screen open in test mode with a ghost standing still in the room and three nodes around it.
class TouchDebugMenu : public GhostTest {
protected:
    TouchDebugMenu() {
        SkipPrompts();
        hub().testMode = true;
        ghost_ = MakeGhost(Ahead(4));
        ghost_->speed = 0;
        near_ = Node(Ahead(1));
        Node(Ahead(3));
        Node(Ahead(5));
        phone().SetCurrentMenu("debug");
        Frames(60);  // the screen's grow animation ends
    }

    // A finger down on the centre of the first active object of that name, and up in the next frame.
    void Press(const std::string& name) {
        kiln::GameObject* object = engine().Find(name);
        ASSERT_NE(object, nullptr) << name;
        kiln::Rect onScreen;
        ASSERT_TRUE(kiln::ui::UiSystem::ScreenRectOf(dynamic_cast<kiln::RectTransform&>(object->transform()),
                                                     onScreen))
            << name;
        auto& touches = engine().GetService<kiln::TouchInput>();
        touches.Press(0, onScreen.center());
        Frames(1);
        touches.Release(0);
        Frames(2);
    }

    kiln::Ref<GhostEntity> ghost_;
    kiln::Ref<Waypoint> near_;
};

TEST_F(TouchDebugMenu, HereBringsTheGhostToTheFloorOfTheNodeNearestThePlayer) {
    ASSERT_TRUE(hub().debugMenu->activeInHierarchy());
    Press("here");
    EXPECT_LT(glm::distance(ghost_->transform().position(), near_->floor), 1e-3f);
}

TEST_F(TouchDebugMenu, ChangeGhostSetsTheChosenActionAndWalksItAfresh) {
    const kiln::ui::Dropdown& choice = *hub().dropdown;
    ASSERT_EQ(choice.options().size(), 5u);
    for (std::size_t i = 0; i < choice.options().size(); ++i) {
        const std::string& text = choice.options()[i].text;
        SCOPED_TRACE(text);
        Press("Action");
        Press("Item " + std::to_string(i) + ": " + text);
        EXPECT_EQ(choice.value(), static_cast<int>(i));
        ghost_->doing = "none";
        ghost_->currentPath = 1000;  // a walk only a fresh path replaces
        Press("ChangeGhost");
        EXPECT_EQ(ghost_->doing, text);
        EXPECT_LT(ghost_->currentPath, 1000);
    }
}

TEST_F(TouchDebugMenu, WithoutANodeHereLeavesTheGhostAndWithoutAGhostNeitherButtonActs) {
    const glm::vec3 at = ghost_->transform().position();
    hub().waypoints.clear();
    Press("here");
    EXPECT_EQ(ghost_->transform().position(), at);
    Node(Ahead(1));
    engine().Destroy(ghost_->gameObject());
    Frames(1);
    ASSERT_FALSE(hub().ghostScript);
    // Nothing to act on, and nothing to complain about.
    hub().ChangeGhost();
    hub().HereGhost();
}

}  // namespace
}  // namespace wispdeck::testing
