/*
 * Drives a ghost through its seeding, action draws, timed checks, walking, fading and crouching,
 * and checks the fields each step leaves behind. A typical test builds a ghost at a spot clear of
 * other objects, writes its public fields into a known state, scripts the coming random draws,
 * then either calls one method directly or runs frames. Checks that must stay quiet get timers far
 * in the future, so the outcome comes from the one under test. Order matters: a script has to be
 * in place before the call that draws from it, and the clock, token and prefab list before the
 * ghost starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "scene/Controller.h"
#include "scene/Equipment.h"
#include "scene/GhostEffectArea.h"
#include "scenes/GameLayers.h"
#include "scenes/GhostModels.h"
#include "scenes/GhostTemplates.h"
#include "state/GameTicks.h"
#include "state/Location.h"
#include "state/TimeManager.h"
#include "tests/scenes/GhostTest.h"

namespace wispdeck::testing {
namespace {

using namespace std::chrono;

// The fade and crouch tests multiply their per-second rates by this to get the change expected
// after a single frame.
constexpr float kFrame = 1.0f / 60.0f;

// Scales Unix seconds to game ticks and shifts them by the tick count of 1970. One day after the
// epoch gives kUnixEpoch + 86400 * kPerSecond. Whole days convert to sys_seconds without a cast.
std::int64_t TicksOf(sys_seconds when) {
    return GameTicks::kUnixEpoch + when.time_since_epoch().count() * GameTicks::kPerSecond;
}

// Searches depth first: a child's own name is tested before its subtree, and that subtree before
// the next sibling. The root's own name is not tested, and if a name occurs twice the first in
// this order wins. Returns null when nothing matches.
const kiln::Transform* Descendant(const kiln::Transform& root, std::string_view name) {
    for (const kiln::Transform* child : root.children()) {
        if (child->gameObject().name() == name) {
            return child;
        }
        if (const kiln::Transform* found = Descendant(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Far from the room's furniture and the player, where only what a test builds stands.
constexpr glm::vec3 kAway{40, 0, 40};

TEST_F(GhostTest, TheTypeSeedIsTheYearAndMonthPlusTheTokensLowBits) {
    const std::int64_t march = TicksOf(sys_days{2026y / March / 17});
    // March 2026 gives 2026 + 3 = 2029, and N, O, N, E add 14 + 15 + 14 + 5 = 48, hence 2077. The
    // day of the month does not enter: the 3rd gives the same seed in a later test.
    EXPECT_EQ(GhostEntity::TypeSeed(march, "NONE"), 2077);
    EXPECT_EQ(GhostEntity::TypeSeed(TicksOf(sys_days{2026y / December / 31}), ""), 2038);
    // Letters and digits alike count by their low five bits: '8' is 56, '8' & 31 = 24; 'a' is 97, 1.
    EXPECT_EQ(GhostEntity::TypeSeed(march, "8a"), 2029 + 24 + 1);
}

TEST_F(GhostTest, TheGhostIsATriggerThatRaysFindAndItsModelsAreRiggedFigures) {
    GhostEntity& ghost = MakeGhost(kAway);
    kiln::GameObject& root = ghost.gameObject();
    EXPECT_EQ(root.tag(), "GhostEntity");
    EXPECT_EQ(root.layer(), GameLayers::kGhostEntity);
    const kiln::BoxCollider* volume = root.GetComponent<kiln::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger()) << "it never pushes equipment";
    kiln::RaycastHit hit;
    // The ray starts 3 m to the side at a height of 1 m and runs through the ghost's volume, so
    // being a trigger must not hide it from ray queries.
    ASSERT_TRUE(engine().GetService<kiln::PhysicsWorld>().Raycast(kAway + glm::vec3(-3, 1, 0), {1, 0, 0}, 10,
                                                                  std::nullopt, &hit));
    EXPECT_EQ(hit.gameObject, &root);
    EXPECT_TRUE(ghost.effectPrefab);
    // The type is drawn as an index below the number of models, so the prefab list has to match
    // that table in length.
    ASSERT_EQ(ghost.ghostPrefabs.size(), GhostModels::kModels.size());
    int tall = 0;
    for (std::string_view name : GhostModels::kModels) {
        kiln::GameObject& model = engine().Instantiate(engine().GetTemplate(name));
        const kiln::Ref<GhostEntityAnimator> found = model.GetComponent<GhostEntityAnimator>();
        const GhostEntityAnimator& look = *found;
        tall += look.tall ? 1 : 0;
        EXPECT_TRUE(look.myAnimator && look.myAnimator->hasController()) << name;
        for (const auto* group : {&look.headRends, &look.bodyRends, &look.handRends, &look.footRends}) {
            ASSERT_FALSE(group->empty()) << name;
            for (const kiln::Ref<kiln::MeshRenderer>& proxy : *group) {
                EXPECT_EQ(proxy->gameObject().layer(), GameLayers::kDetection) << name;
            }
        }
        // Counts must pair up: a part that gains a detection proxy without a skin renderer, or the
        // reverse, breaks this sum.
        EXPECT_EQ(look.skinRends.size(), look.headRends.size() + look.bodyRends.size() +
                                             look.handRends.size() + look.footRends.size());
        // Hands hang under the arms and feet under the legs, so the rig swings them along.
        for (const auto& [limb, joint] :
             {std::pair{"LeftHand", "LeftArm"}, std::pair{"RightHand", "RightArm"},
              std::pair{"LeftFoot", "LeftLeg"}, std::pair{"RightFoot", "RightLeg"}}) {
            const kiln::Transform* part = Descendant(model.transform(), limb);
            ASSERT_NE(part, nullptr) << name << " " << limb;
            EXPECT_EQ(part->parent()->gameObject().name(), joint) << name;
        }
        engine().Destroy(model);
    }
    EXPECT_EQ(tall, 1);
}

TEST_F(GhostTest, TwoGhostsOfTheSameMonthAndCellGetTheSameTypeAndFirstAction) {
    HoldClock(TicksOf(sys_days{2026y / March / 3} + 12h));
    // The seed comes from the saved last valid time, so the held clock has to be copied there
    // before a ghost is made.
    save().gameData.lastValidTime = TimeManager::GetTime();
    ASSERT_EQ(GhostEntity::TypeSeed(save().gameData.lastValidTime, "NONE"), 2077);
    Node(kAway);
    Node(kAway + glm::vec3(2, 0, 0));
    hub().locationScript->token = "NONE";
    GhostEntity& first = MakeGhost(kAway);
    // A separate generator with the same seed predicts the type, so the test holds without a
    // hard-coded model number. It must make the same first draw over the same range as the ghost
    // does.
    kiln::Random fresh;
    fresh.InitState(2077);
    EXPECT_EQ(first.myGhostType, fresh.Range(0, static_cast<int>(GhostModels::kModels.size())));
    const int type = first.myGhostType;
    const std::string action = first.doing;
    engine().Destroy(first.gameObject());
    Frames(3);
    // Written again just before the second ghost is made, so both start from the same token
    // whatever the frames in between did to it.
    hub().locationScript->token = "NONE";
    GhostEntity& second = MakeGhost(kAway);
    EXPECT_EQ(second.myGhostType, type);
    EXPECT_EQ(second.doing, action);
    ASSERT_TRUE(second.animatorScript);
    EXPECT_TRUE(second.gone);
    EXPECT_TRUE(second.animatorScript->vanish);
    // The new model must point back to the second ghost, not to the one destroyed before it.
    EXPECT_EQ(second.animatorScript->ghostScript.get(), &second);
}

TEST_F(GhostTest, ACopyWearsTheLiveGhostsTypeAndAGhostWithoutModelsStillHaunts) {
    GhostEntity& live = MakeGhost(kAway);
    // Changed after the ghost was made, so the copy has to follow the field as it stands now and
    // not the model the live ghost already wears.
    live.myGhostType = 2;
    GhostEntity& copy = MakeGhost(kAway + glm::vec3(2, 0, 0), true);
    EXPECT_EQ(copy.myGhostType, 2);
    ASSERT_TRUE(copy.animatorScript);
    EXPECT_TRUE(copy.animatorScript->tall) << "the tall figure is type 2";
    engine().Destroy(live.gameObject());
    Frames(1);
    // The first copy, of type 2, is still in the scene here. Getting 0 shows that a copy does not
    // serve as the source for another copy.
    GhostEntity& orphan = MakeGhost(kAway + glm::vec3(4, 0, 0), true);
    EXPECT_EQ(orphan.myGhostType, 0) << "no live ghost to copy";

    kiln::GameObject& object =
        engine().Instantiate(engine().GetTemplate(GhostTemplates::kGhost), kAway, glm::quat(1, 0, 0, 0));
    const kiln::Ref<GhostEntity> found = object.GetComponent<GhostEntity>();
    // The list is emptied between instantiation and the first frame, because the model is built
    // from it when the ghost starts. Afterwards the animator reference stays empty, and the
    // ghost's code has to run for 30 frames without it.
    found->ghostPrefabs.clear();
    Frames(30);
    EXPECT_EQ(found->myGhostType, 0);
    EXPECT_FALSE(found->animatorScript);
    EXPECT_TRUE(found->started) << "it still draws its actions and walks";
}

TEST_F(GhostTest, TheActionDrawFallsIntoItsBands) {
    GhostEntity& ghost = MakeGhost(kAway);
    struct Case {
        std::uint32_t r;
        bool gone;
        const char* before;
        const char* after;
    };
    // Rows sit on both edges of each band: 0 to 9 keeps the action, 10 to 29 wanders, 30 to 34
    // pursues when shown but wanders when gone, 35 to 69 stands, 70 to 99 looks. Outside the
    // keeping band the action before differs from the one after, so a draw that changes nothing
    // fails.
    const Case cases[] = {
        {0, false, "homing", "homing"},       {9, true, "looking", "looking"},
        {10, false, "standing", "wandering"}, {29, false, "standing", "wandering"},
        {30, false, "standing", "pursuing"},  {34, false, "standing", "pursuing"},
        {30, true, "standing", "wandering"},  {34, true, "looking", "wandering"},
        {35, false, "looking", "standing"},   {69, false, "looking", "standing"},
        {70, false, "standing", "looking"},   {99, false, "standing", "looking"},
    };
    for (const Case& c : cases) {
        // The action draw, then 50s: a path with no nodes draws nothing more, and r2 = 50 does nothing.
        Script({c.r, 50, 50, 50, 50, 50, 50, 50});
        ghost.gone = c.gone;
        ghost.doing = c.before;
        ghost.UpdateAction();
        EXPECT_EQ(ghost.doing, c.after) << "r " << c.r << (c.gone ? " gone" : " shown");
    }
    // In test mode there is no draw and the action stays.
    hub().testMode = true;
    // A 20 would turn standing into wandering if it were drawn, so the unchanged action shows that
    // the draw is skipped.
    Script({20});
    ghost.doing = "standing";
    ghost.UpdateAction();
    EXPECT_EQ(ghost.doing, "standing");
}

TEST_F(GhostTest, TheSecondDrawMarksAHandprintOrSmacksOrDoesNothing) {
    GhostEntity& ghost = MakeGhost(kAway);
    Waypoint& node = Node(kAway + glm::vec3(0.5f, 0, 0));
    kiln::GameObject& item = engine().CreateObject("Item");
    item.SetTag("Equipment");
    item.transform().SetPosition(kAway + glm::vec3(1, 0, 0));
    Equipment& equipment = item.AddComponent<Equipment>();
    // Lets the new equipment go through a first frame before its fields are overwritten in the
    // loop.
    Frames(1);
    struct Case {
        std::uint32_t r2;
        bool print;
        bool smack;
    };
    // Both edges of the three bands: 0 to 25 leaves a handprint, 26 to 74 does nothing, 75 to 99
    // smacks.
    for (const Case& c : {Case{0, true, false}, Case{25, true, false}, Case{26, false, false},
                          Case{74, false, false}, Case{75, false, true}, Case{99, false, true}}) {
        // Everything a round can change is put back, or a print or smack from one case would count
        // for the next. The 5 is a marker: a smack writes 1 there, so a 5 that survives means the
        // item was left alone.
        ghost.transform().SetPosition(kAway);
        node.placedHandprint = false;
        equipment.timeToKeepThrown = 0;
        equipment.noisesMade = 5;
        // Keep "homing" (r 5), which builds no path but still picks a node (one draw), then r2.
        Script({5, 0, c.r2});
        ghost.doing = "homing";
        ghost.UpdateAction();
        EXPECT_EQ(node.placedHandprint, c.print) << "r2 " << c.r2;
        EXPECT_EQ(equipment.timeToKeepThrown, c.smack ? 100 : 0) << "r2 " << c.r2;
        EXPECT_EQ(equipment.noisesMade, c.smack ? 1 : 5) << "r2 " << c.r2;
    }
}

TEST_F(GhostTest, AnEventFiresOnlyWhenItsChanceBeatsTheDraw) {
    GhostEntity& ghost = MakeGhost(kAway);
    struct Case {
        float probability;
        float moonAdd;
        double moon;
        std::uint32_t r;
        bool fires;
    };
    const Case cases[] = {
        {0, 0, 0, 0, false},         // never, not even on the lowest draw
        {0, 1000, 0, 0, false},      // a moon term counts only with moon
        {1000, 0, 0, 999, true},     // always: r is at most 999
        {0, 1000, 1, 999, true},     // the full moon's term alone
        {500, 0, 0, 500, false},     // equal is not greater
        {500, 0, 0, 499, true},      //
        {250, 500, 0.5, 499, true},  // 250 + 250 in double precision
        {250, 500, 0.5, 500, false},
    };
    for (const Case& c : cases) {
        ghost.gone = true;
        ghost.appearProbability = c.probability;
        ghost.moonAppearAdd = c.moonAdd;
        ghost.moonAmt = c.moon;
        ghost.appearCheckTime = 0;
        // The other four checks are parked 1000 s away, so the single scripted draw goes to the
        // appearance check, whose timer of 0 has run out.
        ghost.changeCheckTime = ghost.printCheckTime = ghost.smackCheckTime = ghost.effectCheckTime = 1000;
        // Equal bounds leave one possible interval, so the re-armed timer can be compared with
        // exactly 7.
        ghost.minCheck = 7;
        ghost.maxCheck = 7;
        Script({c.r});
        Frames(1);
        // The check fires when probability + moon * moonAdd is strictly greater than r. With 250,
        // 500 and a moon of 0.5 the sum is 500, which beats 499 but not 500.
        EXPECT_EQ(!ghost.gone, c.fires)
            << c.probability << " + " << c.moon << " x " << c.moonAdd << " vs " << c.r;
        EXPECT_FLOAT_EQ(ghost.appearCheckTime, 7) << "re-armed either way";
    }
}

TEST_F(GhostTest, AHiddenGhostsCloudLandsOnANearbyNodeWithItsFieldsDrawnInOrder) {
    GhostEntity& ghost = MakeGhost(kAway);
    Waypoint& near = Node(kAway + glm::vec3(3, 0, 0));
    Node(kAway + glm::vec3(30, 0, 0));  // beyond 10 m
    ghost.doing = "standing";
    ghost.myPath.clear();
    auto clouds = [&] { return engine().FindObjectsOfType<GhostEffectArea>().size(); };
    // Forces one effect check: the timer has already expired, and a probability of 1000 beats the
    // scripted r of 0. GhostMechanics is called directly instead of through a frame, so the
    // position set here is the one it works from.
    auto fire = [&](bool gone) {
        ghost.transform().SetPosition(kAway);
        ghost.gone = gone;
        ghost.effectProbability = 1000;
        ghost.effectCheckTime = -1;
        ghost.changeCheckTime = ghost.printCheckTime = ghost.smackCheckTime = ghost.appearCheckTime = 1000;
        // r, then lifespan, orb rate, orb spread, trail rate, trail spread at alternate ends of their ranges.
        Script({0, 0xFFFFFFFFu, 0, 0xFFFFFFFFu, 0, 0xFFFFFFFFu, 0});
        ghost.GhostMechanics();
    };
    fire(false);
    EXPECT_EQ(clouds(), 0u) << "a shown ghost makes no cloud";
    fire(true);
    const std::vector<GhostEffectArea*> made = engine().FindObjectsOfType<GhostEffectArea>();
    ASSERT_EQ(made.size(), 1u);
    const GhostEffectArea& cloud = *made.front();
    // The cloud sits at the node's floor point, not at the ghost, which stands 3 m away.
    EXPECT_EQ(cloud.transform().position(), near.floor);
    EXPECT_FLOAT_EQ(cloud.lifespan, 100);
    EXPECT_FLOAT_EQ(cloud.orbSpawnRate, 1);
    EXPECT_FLOAT_EQ(cloud.orbSpawnDistance, 0.1f);
    EXPECT_FLOAT_EQ(cloud.trailSpawnRate, 0.1f);
    EXPECT_FLOAT_EQ(cloud.trailSpawnDistance, 0.1f);
    // With no node within 10 m nothing is made.
    ghost.transform().SetPosition(kAway + glm::vec3(0, 0, 20));
    // The ghost is now 20 m out along +z, so this node is 40 m from it and the other about 36 m,
    // both past the 10 m limit.
    near.transform().SetPosition(kAway + glm::vec3(0, 0, -20));
    ghost.gone = true;
    ghost.effectCheckTime = -1;
    Script({0});
    ghost.GhostMechanics();
    // The one cloud left is the one made earlier, so the count must not grow.
    EXPECT_EQ(clouds(), 1u);
}

TEST_F(GhostTest, WithNoPathAWanderingGhostWalksToThePlayersFloor) {
    GhostEntity& ghost = MakeGhost({1.2f, 0, 1.6f});
    ASSERT_EQ(hub().playerFloor, glm::vec3(0));
    // With the timers this far off, no action change can replace the action under test or rebuild
    // the path during the walk.
    ghost.changeCheckTime = ghost.effectCheckTime = ghost.printCheckTime = ghost.smackCheckTime = 1e6f;
    ghost.appearCheckTime = 1e6f;
    for (const char* action : {"wandering", "pursuing"}) {
        ghost.transform().SetPosition({1.2f, 0, 1.6f});
        ghost.doing = action;
        ghost.GeneratePath();
        EXPECT_TRUE(ghost.myWay.empty());
        // With no nodes to visit, the path is the player's floor alone, so that point serves as
        // the destination here.
        ASSERT_EQ(ghost.myPath, std::vector<glm::vec3>{glm::vec3(0)}) << action;
        // 2 m at 0.8 m/s or more (the camera stays 1.6 m or more away), a fixed step a frame.
        Frames(120);
        EXPECT_EQ(ghost.transform().position(), glm::vec3(0)) << action;
    }
}

TEST_F(GhostTest, WalkingStepsByTheFixedStepAndArrivingAtTheLastNodeRebuildsThePath) {
    GhostEntity& ghost = MakeGhost(kAway);
    ghost.doing = "wandering";
    hub().playerFloor = {-30, 0, -30};
    const glm::vec3 a = kAway + glm::vec3(0.01f, 0, 0);
    const glm::vec3 b = a + glm::vec3(0, 0, 0.02f);
    // The points are 0.01 m and 0.02 m apart, so one step of 0.04 m could cover both. The frames
    // below still advance one point at a time: what is left of a step on arrival is not carried on
    // to the next point.
    ghost.myPath = {a, b, hub().playerFloor};
    ghost.currentPath = 0;
    ghost.transform().SetPosition(kAway);
    Frames(1);
    // The camera is far away: the speed caps at 2 m/s, 0.04 m a fixed step, which reaches a at once.
    EXPECT_FLOAT_EQ(ghost.speed, 2);
    EXPECT_EQ(ghost.transform().position(), a);
    EXPECT_EQ(ghost.currentPath, 1);
    Frames(1);
    // At b, the last node floor, the path is rebuilt rather than walked on towards the player's floor.
    EXPECT_EQ(ghost.transform().position(), b);
    EXPECT_EQ(ghost.currentPath, 0);
    // With no nodes in reach the rebuilt path differs from the three points set above. The extra
    // parentheses keep the commas of the braced list from splitting the macro's arguments.
    EXPECT_NE(ghost.myPath, (std::vector<glm::vec3>{a, b, hub().playerFloor}));
}

TEST_F(GhostTest, AWanderingGhostWalksNodeFloorsAndNeverThePlayersFloorAtTheEnd) {
    GhostEntity& ghost = MakeGhost(kAway);
    hub().playerFloor = {-30, 0, -30};
    for (int i = 0; i < 4; ++i) {
        Node(kAway + glm::vec3(1.5f * static_cast<float>(i), 0, 0.5f));
    }
    ghost.doing = "wandering";
    ghost.changeCheckTime = ghost.effectCheckTime = ghost.printCheckTime = ghost.smackCheckTime = 1e6f;
    ghost.appearCheckTime = 1e6f;
    ghost.GeneratePath();
    ASSERT_FALSE(ghost.myWay.empty());
    // The path is the chosen nodes plus one closing entry, the player's floor, which a walk along
    // nodes must not reach.
    ASSERT_EQ(ghost.myPath.size(), ghost.myWay.size() + 1);
    EXPECT_EQ(ghost.myPath.back(), hub().playerFloor);
    // Every node floor lies farther from the player's floor than the ghost's start: walking towards it
    // would bring the ghost nearer.
    const float start = glm::distance(ghost.transform().position(), hub().playerFloor);
    float nearest = start;
    float walked = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        nearest = std::min(nearest, glm::distance(ghost.transform().position(), hub().playerFloor));
        // Tracks the greatest distance from the start, not the length walked. Pacing to the first
        // node, 0.5 m away, would never reach 1, so passing needs a visit to a farther node.
        walked = std::max(walked, glm::distance(ghost.transform().position(), kAway));
    }
    EXPECT_GT(nearest, start - 0.01f);
    EXPECT_GT(walked, 1) << "it walked the nodes meanwhile";
}

TEST_F(GhostTest, NearThePlayerAShownGhostFadesByTheDistance) {
    struct Case {
        float distance;
        float perSecond;
    };
    GhostEntity& ghost = MakeGhost(kAway);
    ghost.doing = "standing";
    ghost.myPath.clear();
    GhostEntityAnimator& look = *ghost.animatorScript;
    // Up to 5 m the rate is 0.2 * (distance - 5) + 0.002 a second, and beyond that it stays at
    // 0.002. At 3 m this is -0.4 + 0.002 = -0.398.
    for (const Case& c : {Case{1, -0.798f}, Case{3, -0.398f}, Case{5, 0.002f}, Case{8, 0.002f}}) {
        ghost.transform().SetPosition(Eye() + glm::vec3(0, 0, c.distance));
        hub().AppearGhost();
        // Set after AppearGhost, so that the frame starts from exactly this value.
        look.visibility = 0.5f;
        Frames(1, kFrame);
        EXPECT_NEAR(look.visibility, 0.5f + c.perSecond * kFrame, 1e-6f) << c.distance << " m";
        EXPECT_FALSE(ghost.gone);
    }
    // Held at 1 m it drops below 0 and is gone, climbing back slowly.
    ghost.transform().SetPosition(Eye() + glm::vec3(0, 0, 1));
    // One frame at 1 m takes off 0.798 / 60, about 0.0133, which is more than the 0.01 left.
    look.visibility = 0.01f;
    Frames(1, kFrame);
    EXPECT_TRUE(ghost.gone);
    // The value is not left negative: it restarts from 0 and already holds one frame of the hidden
    // climb, at 0.005 a second.
    EXPECT_NEAR(look.visibility, 0.005f * kFrame, 1e-7f);
    EXPECT_TRUE(look.vanish);
    // In test mode it never goes by approach.
    hub().testMode = true;
    hub().AppearGhost();
    look.visibility = 0.01f;
    Frames(10, kFrame);
    // Ten frames take off about 0.133, and in test mode the value may stay below 0 because the
    // ghost is not turned to gone.
    EXPECT_LT(look.visibility, 0);
    EXPECT_FALSE(ghost.gone);
    EXPECT_FALSE(look.vanish);
}

TEST_F(GhostTest, ALowCeilingCrouchesTheGhostAndShrinksATallModel) {
    kiln::GameObject& ceiling = engine().CreateObject("Ceiling");
    ceiling.SetLayer(engine().layers().NameToLayer("ARMesh"));
    ceiling.transform().SetPosition(kAway + glm::vec3(0, 3.05f, 0));
    // The box is 0.1 m thick and centred at 3.05 m, so its underside is exactly 3 m above the
    // ghost's floor.
    ceiling.AddComponent<kiln::BoxCollider>().SetSize({4, 0.1f, 4});
    kiln::GameObject& object =
        engine().Instantiate(engine().GetTemplate(GhostTemplates::kGhost), kAway, glm::quat(1, 0, 0, 0));
    const kiln::Ref<GhostEntity> found = object.GetComponent<GhostEntity>();
    GhostEntity& ghost = *found;
    ghost.ghostPrefabs.clear();
    // With a single prefab left, whatever type is drawn gives the tall model, the one whose scale
    // reacts to the crouch. The swap must come before the first frame, when the model is built.
    ghost.ghostPrefabs.push_back(engine().GetTemplate(GhostModels::kModels[2]));
    hub().testMode = true;  // it stands where it was made
    Frames(1);
    // The first frame has built the model; the ghost is put back under the middle of the ceiling
    // before the crouch is measured.
    ghost.transform().SetPosition(kAway);
    ASSERT_TRUE(ghost.animatorScript->tall);
    const float before = ghost.crouchAmt;
    Frames(1, kFrame);
    EXPECT_NEAR(ghost.crouchAmt, before + (0.5f - before) * 0.3f * kFrame, 1e-6f)
        << "0.3 of the way a second";
    // At a third of a second a frame closes 0.3 / 3 = a tenth of the remaining gap. After 100
    // frames 0.9^100, about 0.00003 of it, is left, well inside the tolerance.
    Frames(100, 1.0f / 3.0f);
    EXPECT_NEAR(ghost.crouchAmt, 0.5f, 1e-4f);
    EXPECT_NEAR(ghost.animatorScript->transform().localScale().x, 0.7f, 1e-4f);
    // The model's rig hears the crouch.
    kiln::Animator& animator = *ghost.animatorScript->myAnimator;
    EXPECT_TRUE(animator.hasController());
    EXPECT_NEAR(animator.GetFloat("Crouch"), 0.5f, 1e-4f);
    // Out from under it, it straightens again.
    engine().Destroy(ceiling);
    Frames(100, 1.0f / 3.0f);
    EXPECT_NEAR(ghost.crouchAmt, 0, 1e-4f);
    // A tall model stands at scale 0.8 and shrinks to 0.7 at a crouch of 0.5, so coming back to
    // 0.8 shows that the scale is set from the crouch each time and not multiplied down.
    EXPECT_NEAR(ghost.animatorScript->transform().localScale().x, 0.8f, 1e-4f);
}

TEST_F(GhostTest, TheModelsAnimatorWalksOrIdlesWithTheAction) {
    GhostEntity& ghost = MakeGhost(kAway);
    hub().testMode = true;
    kiln::Animator& animator = *ghost.animatorScript->myAnimator;
    struct Case {
        const char* doing;
        bool walking;
    };
    // The flags follow the action's name and not real movement: homing, pursuing and wandering
    // count as walking even with an empty path in test mode.
    for (const Case& c : {Case{"looking", false}, Case{"standing", false}, Case{"homing", true},
                          Case{"pursuing", true}, Case{"wandering", true}}) {
        ghost.doing = c.doing;
        ghost.myPath.clear();
        Frames(1);
        EXPECT_EQ(animator.GetBool("Walking"), c.walking) << c.doing;
        EXPECT_EQ(animator.GetBool("Idle"), !c.walking) << c.doing;
        EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), ghost.speed) << c.doing;
    }
}

TEST_F(GhostTest, ACopyIsSetDownOnTheSurfaceBelowIt) {
    kiln::GameObject& floor = engine().CreateObject("Floor");
    floor.SetLayer(engine().layers().NameToLayer("ARMesh"));
    floor.transform().SetPosition(kAway + glm::vec3(0, -0.05f, 0));
    // The slab is 0.1 m thick and centred at -0.05, so its top is at y = 0. The copy starts 1.2 m
    // above it and must land there within one frame, keeping its x.
    floor.AddComponent<kiln::BoxCollider>().SetSize({4, 0.1f, 4});
    GhostEntity& copy = MakeGhost(kAway + glm::vec3(0.5f, 1.2f, 0), true);
    Frames(1);
    EXPECT_NEAR(copy.transform().position().y, 0, 1e-4f);
    EXPECT_NEAR(copy.transform().position().x, kAway.x + 0.5f, 1e-4f);
    EXPECT_TRUE(copy.myPath.empty()) << "a copy never walks";
}

TEST_F(GhostTest, TheSmackSkipsTheHeldItemAndTaggedPartsWithoutEquipment) {
    GhostEntity& ghost = MakeGhost(kAway);
    // Makes a tagged object, with the component and a body only on request. The body is frozen, so
    // any speed seen later comes from the smack, and a noise count of 4 marks an untouched item.
    auto item = [&](const char* name, float x, bool equipment) -> kiln::GameObject& {
        kiln::GameObject& object = engine().CreateObject(name);
        object.SetTag("Equipment");
        object.transform().SetPosition(kAway + glm::vec3(x, 0.5f, 0));
        if (equipment) {
            Equipment& e = object.AddComponent<Equipment>();
            e.rb = object.AddComponent<kiln::Rigidbody>();
            object.AddComponent<kiln::BoxCollider>().SetSize({0.1f, 0.1f, 0.1f});
            e.rb->SetFrozen(true);
            e.noisesMade = 4;
        }
        return object;
    };
    // The closest tagged object at 0.2 m has no Equipment, and the next at 0.5 m is held. The
    // search has to pass over both and settle on the loose item at 1.5 m.
    item("Beam volume", 0.2f, false);
    Equipment& held = *item("Held", 0.5f, true).GetComponent<Equipment>();
    Equipment& nearest = *item("Loose", 1.5f, true).GetComponent<Equipment>();
    Equipment& farther = *item("Farther", 2.5f, true).GetComponent<Equipment>();
    hub().heldEquipment = held;
    Frames(1);
    held.noisesMade = 4;  // a held item's count is put back to 1 each frame
    ghost.AttemptEquipmentSmack();
    EXPECT_EQ(held.noisesMade, 4);
    EXPECT_EQ(farther.noisesMade, 4);
    EXPECT_EQ(nearest.noisesMade, 1);
    EXPECT_EQ(nearest.timeToKeepThrown, 100);
    // The smack itself sets the throw timer and the noise count; the body gets its speed in the
    // frames that follow.
    Frames(2);
    EXPECT_GT(glm::length(nearest.rb->velocity()), 0.1f) << "knocked over";
    // Nothing lies strictly within 3 m once the loose ones stand at 3 m or more.
    nearest.timeToKeepThrown = 0;
    // Exactly 3 m away tests the strict limit. The held item and the bare volume are still within
    // reach and must be passed over again.
    nearest.transform().SetPosition(kAway + glm::vec3(3, 0, 0));
    farther.transform().SetPosition(kAway + glm::vec3(0, 0, 3.5f));
    ghost.transform().SetPosition(kAway);
    ghost.AttemptEquipmentSmack();
    EXPECT_EQ(nearest.timeToKeepThrown, 0);
}

}  // namespace
}  // namespace wispdeck::testing
