/*
 * Shows that collecting an item hides its model and nothing else: the collider, the game object
 * and a further model below it stay as they were. The constructor instantiates one item from a
 * template and keeps references to its parts. The tests then set the collected flag by hand and
 * run frames, since the item acts on the flag during a frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "scene/CursedItem.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

// A cursed item as the waypoint nodes will lay one: a collider on the root, its model on a child, and a
// second model further down that is not the item's own.
class CursedItemTest : public kiln::testing::KilnTest {
protected:
    CursedItemTest() {
        physics_ = &engine().Install(std::make_unique<kiln::PhysicsWorld>(engine()));
        // The builder fills the fixture's references as it runs, so they point at the parts of the
        // item that is instantiated below.
        engine().RegisterTemplate("CursedItem", [this](kiln::Scene& scene) -> kiln::GameObject& {
            kiln::Engine& e = scene.engine();
            kiln::GameObject& root = e.CreateObject("CursedItem");
            collider_ = root.AddComponent<kiln::BoxCollider>();
            kiln::GameObject& model = e.CreateObject("Model");
            model.transform().SetParent(&root.transform(), false);
            model_ = model.AddComponent<kiln::MeshRenderer>();
            kiln::GameObject& trinket = e.CreateObject("Trinket");
            // The trinket hangs under the model, two levels below the root, so a search going
            // downwards meets the model's renderer first.
            trinket.transform().SetParent(&model.transform(), false);
            trinket_ = trinket.AddComponent<kiln::MeshRenderer>();
            item_ = root.AddComponent<CursedItem>();
            return root;
        });
        engine().Instantiate(engine().GetTemplate("CursedItem"));
    }

    kiln::PhysicsWorld* physics_ = nullptr;
    kiln::Ref<CursedItem> item_;
    kiln::Ref<kiln::BoxCollider> collider_;
    kiln::Ref<kiln::MeshRenderer> model_;
    kiln::Ref<kiln::MeshRenderer> trinket_;
};

TEST_F(CursedItemTest, ItTakesTheFirstMeshRendererBelowIt) {
    EXPECT_EQ(item_->myRenderer, model_);
}

TEST_F(CursedItemTest, OnceCollectedItsModelIsHiddenAndItsColliderStays) {
    RunFrames(3);
    EXPECT_TRUE(model_->enabled()) << "available until a tap collects it";

    item_->collected = true;
    RunFrames(1);
    EXPECT_FALSE(model_->enabled());
    EXPECT_TRUE(trinket_->enabled());
    EXPECT_TRUE(collider_->enabled());
    // The ray starts 5 units in front of the origin and runs along positive z, straight through
    // the collider there.
    EXPECT_TRUE(physics_->Raycast({0, 0, -5}, {0, 0, 1})) << "rays still hit the collected item";
    EXPECT_TRUE(item_->gameObject().activeSelf());
    RunFrames(3);
    EXPECT_FALSE(model_->enabled()) << "collected for the rest of its life";
}

TEST_F(CursedItemTest, AnItemWithoutAModelCanStillBeCollected) {
    kiln::GameObject& bare = engine().CreateObject("Bare");
    auto& item = bare.AddComponent<CursedItem>();
    // With no renderer below it the reference stays empty, and the frames that follow have to get
    // by without it.
    EXPECT_FALSE(item.myRenderer);
    item.collected = true;
    RunFrames(2);
}

}  // namespace
}  // namespace wispdeck
