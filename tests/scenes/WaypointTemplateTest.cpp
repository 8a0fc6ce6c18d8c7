/*
 * Instantiates the templates for waypoint nodes, the guesser and cursed items in the game scene
 * and checks the parts, offsets and links they come with. Make() places a template and Part()
 * fetches a component or throws, so the tests can use the result without a null check. Two tests
 * go beyond the templates' contents: one compares the live art counts after two rounds of making
 * and destroying, and the other shows when a node reads its refresh period.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ar/ArPoseDriver.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "scene/CursedItem.h"
#include "scene/Handprint.h"
#include "scene/Waypoint.h"
#include "scene/WaypointGuesser.h"
#include "scenes/GameLayers.h"
#include "scenes/GhostEffectTemplates.h"
#include "scenes/WaypointTemplates.h"
#include "state/SaveManager.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {
namespace {

class WaypointTemplateTest : public GameSceneTest {
protected:
    WaypointTemplateTest() {
        Frames(1);
        SkipPrompts();
        // Switched off before the camera is set, so that the tracked pose does not move it from
        // its height of 1.4.
        hub().poseTrack->SetEnabled(false);
        hub().activeCamera->transform().SetPosition(glm::vec3(0, 1.4f, 0));
    }

    kiln::GameObject& Make(std::string_view name, glm::vec3 at = glm::vec3(0)) {
        return engine().Instantiate(engine().GetTemplate(name), at, glm::quat(1, 0, 0, 0));
    }
    // The component the template must have made, checked.
    template <class T>
    static T& Part(kiln::GameObject& object) {
        // Throws instead of using an ASSERT macro, which returns without a value and so cannot
        // stand in a function that returns a reference.
        T* part = object.GetComponent<T>();
        if (part == nullptr) {
            throw std::logic_error("a component the template should have made is missing on " +
                                   object.name());
        }
        return *part;
    }
};

TEST_F(WaypointTemplateTest, TheNodeCarriesAHiddenMarkerAndTheHandprintAndCursedItemTemplates) {
    Waypoint& node = Part<Waypoint>(Make(WaypointTemplates::kNode));
    // Must hold before going on, as the next lines follow the reference.
    ASSERT_TRUE(node.floorSphere);
    EXPECT_FALSE(node.floorSphere->activeSelf()) << "shown in test mode only";
    EXPECT_EQ(node.floorSphere->transform().parent(), &node.transform());
    EXPECT_NE(node.floorSphere->GetComponent<kiln::MeshRenderer>(), nullptr);
    EXPECT_EQ(node.handprintPrefab.name, GhostEffectTemplates::kHandprint);
    EXPECT_FALSE(node.placedItem) << "one template serves every node";
    EXPECT_FALSE(node.placedHandprint);

    kiln::GameObject& item = engine().Instantiate(node.itemPrefab, {1, 0, 1}, glm::quat(1, 0, 0, 0));
    EXPECT_NE(item.GetComponent<CursedItem>(), nullptr);
    EXPECT_EQ(item.layer(), GameLayers::kCursedItem);
    EXPECT_NE(item.GetComponent<kiln::BoxCollider>(), nullptr);
    // The item gets a frame before its renderer link is read.
    Frames(1);
    EXPECT_TRUE(Part<CursedItem>(item).myRenderer) << "a model the tap hides once collected";
    kiln::GameObject& print = engine().Instantiate(node.handprintPrefab, {1, 1, 1}, glm::quat(1, 0, 0, 0));
    EXPECT_NE(print.GetComponent<Handprint>(), nullptr);
}

TEST_F(WaypointTemplateTest, TheGuesserProbesStandAboutItsOriginOnXAndZ) {
    // The origin has different x and z values, so probes with their axes swapped would fail. Top
    // and bottom lie along +z and -z, left and right along -x and +x.
    WaypointGuesser& guesser = Part<WaypointGuesser>(Make(WaypointTemplates::kGuesser, {2, 0, 1}));
    constexpr float d = WaypointTemplates::kProbeOffset;
    constexpr float h = WaypointTemplates::kProbeHeight;
    EXPECT_EQ(guesser.topCheck->position(), glm::vec3(2, h, 1 + d));
    EXPECT_EQ(guesser.bottomCheck->position(), glm::vec3(2, h, 1 - d));
    EXPECT_EQ(guesser.leftCheck->position(), glm::vec3(2 - d, h, 1));
    EXPECT_EQ(guesser.rightCheck->position(), glm::vec3(2 + d, h, 1));
}

TEST_F(WaypointTemplateTest, AHundredNodesComeAndGoWithoutMakingArt) {
    const std::array<std::string_view, 4> kinds = {"Material", "Mesh", "Texture2D", "Sprite"};
    // Counts in the order of kinds, so two results can be compared as whole vectors.
    const auto counts = [&] {
        std::vector<std::size_t> live;
        for (std::string_view kind : kinds) {
            live.push_back(engine().LiveAssetCount(kind));
        }
        return live;
    };
    hub().testMode = true;  // the markers drawn
    const auto life = [&] {
        std::vector<kiln::GameObject*> made;
        for (int i = 0; i < 100; ++i) {
            kiln::GameObject& node = Make(WaypointTemplates::kNode, {0.1f * static_cast<float>(i), 1, 0});
            // Set by hand because Make() goes round hub().SpawnWaypoint(), and the node needs the
            // hub, where testMode is kept.
            Part<Waypoint>(node).controlScript = hub();
            made.push_back(&node);
            made.push_back(&Make(WaypointTemplates::kCursedItem, {0.1f * static_cast<float>(i), 0, 1}));
        }
        Frames(2);
        for (kiln::GameObject* object : made) {
            engine().Destroy(*object);
        }
        // Destroyed objects get a frame to go before the art is counted.
        Frames(1);
    };
    life();
    // The baseline is taken after a full round, so art that is loaded once on first use does not
    // count. A second round of 100 nodes and 100 items must then add nothing.
    const std::vector<std::size_t> first = counts();
    life();
    EXPECT_EQ(counts(), first);
}

TEST_F(WaypointTemplateTest, ANodeTakesItsRefreshPeriodFromTheSettingsWhenItStarts) {
    save().settingData.waypointUpdateFrequency = 2.5f;
    const kiln::Ref<Waypoint> early = hub().SpawnWaypoint({0, 1.4f, 0});
    // The first node starts in this frame, while the setting is still 2.5. The later change to 0.5
    // must reach the second node alone.
    Frames(1);
    save().settingData.waypointUpdateFrequency = 0.5f;
    const kiln::Ref<Waypoint> late = hub().SpawnWaypoint({3, 1.4f, 0});
    Frames(1);
    EXPECT_EQ(early->updateFrequency, 2.5f);
    EXPECT_EQ(late->updateFrequency, 0.5f);
    // The hub's list holds the nodes in the order they were spawned, and nothing else.
    EXPECT_EQ(hub().waypoints, (std::vector<kiln::Ref<Waypoint>>{early, late}));
}

}  // namespace
}  // namespace wispdeck::testing
