/*
 * Checks the life of a ghost area: how long it lasts, what hidden evidence it scatters, the levels
 * it reports, when its evidence shows and what it leaves behind. The fixture fills the hub's
 * waypoint and area lists by hand and runs one frame, in which the area sets itself up. Tests then
 * change the area, the hub or the engine's random source and step further frames. Since set-up
 * happens in that first frame, values a test wants to hold, such as a long lifetime, are written
 * after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/RandomSource.h"
#include "engine/core/ScriptedRandomSource.h"
#include "phone/Tutorial.h"
#include "scene/GhostEntity.h"
#include "scene/GhostInteraction.h"
#include "scene/GhostLightTrail.h"
#include "scene/GhostOrb.h"
#include "scene/Waypoint.h"
#include "scenes/GhostEffectTemplates.h"
#include "tests/scenes/GhostEffectsWorld.h"

namespace wispdeck::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes down every reseed and draws nothing but zeros.
class SeedRecorder : public kiln::RandomSource {
public:
    // Keeps only a reference, because the engine takes over the recorder while the test still has
    // to read the seeds.
    explicit SeedRecorder(std::vector<std::uint32_t>& seeds) : seeds_(seeds) {}
    std::uint32_t Next() override { return 0; }
    void Seed(std::uint32_t seed) override { seeds_.push_back(seed); }

private:
    std::vector<std::uint32_t>& seeds_;
};

// The raw draw whose value() is v.
std::uint32_t DrawFor(float v) {
    // Scales v to 24 bits and puts them at the top of the 32-bit draw, leaving the low eight bits
    // zero. For example 1 gives 0xFFFFFF00 and 0.5, rounded up from 8388607.5, gives 0x80000000.
    return static_cast<std::uint32_t>(std::lround(v * 16777215.0)) << 8;
}

class GhostAreas : public GhostEffectsWorld {
protected:
    // Adds to the nodes already there and does not replace them; a count of zero adds nothing.
    void AddNodes(int count, glm::vec3 at = glm::vec3(0)) {
        for (int i = 0; i < count; ++i) {
            kiln::GameObject& node = engine().CreateObject("Fixture node");
            node.transform().SetPosition(at);
            hub().waypoints.emplace_back(node.AddComponent<Waypoint>());
        }
    }

    // An area from the real template, listed by the hub and through its first frame.
    kiln::Ref<GhostInteraction> MakeArea(glm::vec3 at) {
        kiln::GameObject& object = Make(GhostEffectTemplates::kArea, at);
        kiln::Ref<GhostInteraction> area = Must(object.GetComponent<GhostInteraction>());
        // Listed by hand, as the area was instantiated directly and not by the hub.
        hub().ghostAreas.push_back(area);
        Frames(1);
        return area;
    }

    // A long-lived area with at least one orb and one trail besides what it drew for itself.
    kiln::Ref<GhostInteraction> AreaWithEvidence(glm::vec3 at = glm::vec3(0)) {
        AddNodes(1);
        kiln::Ref<GhostInteraction> area = MakeArea(at);
        // Set after the first frame: a graph of one node gives a life of only two seconds, too
        // short for some of the tests.
        area->lifetime = 1000;
        // Plain objects without orb or trail components. They make sure neither list is empty, so
        // loops over them check something and front() is valid.
        area->myOrbs.emplace_back(engine().CreateObject("Fixture orb"));
        area->myTrails.emplace_back(engine().CreateObject("Fixture trail"));
        return area;
    }

    kiln::Ref<GhostEntity> LiveGhost(bool gone) {
        kiln::GameObject& object = engine().CreateObject("Fixture ghost");
        auto& ghost = object.AddComponent<GhostEntity>();
        // Disabled so that the ghost's own frame update does not change the flag set here.
        ghost.SetEnabled(false);
        ghost.gone = gone;
        return ghost;
    }
};

TEST_F(GhostAreas, ABiggerGraphGivesALongerLifeUpToAHundredSecondsAndTheEvidenceLiesInItsOctant) {
    struct Case {
        int nodes;
        float lifetime;
    };
    int orbs = 0;
    int trails = 0;
    // Two seconds for each node up to the limit: 49 nodes give 98, 50 give 100, and 80 would give
    // 160 but stay at 100.
    for (const Case& c : {Case{1, 2}, Case{10, 20}, Case{49, 98}, Case{50, 100}, Case{80, 100}}) {
        SCOPED_TRACE(c.nodes);
        // The hub keeps the nodes of earlier cases, so only the difference is added: the second
        // case adds 10 - 1 = 9.
        AddNodes(c.nodes - static_cast<int>(hub().waypoints.size()));
        // The nodes all lie at height 0, so the area's fit to the nearest node's height leaves
        // this position as it is.
        const glm::vec3 at(c.nodes, 0, 0);
        kiln::Ref<GhostInteraction> area = MakeArea(at);
        ASSERT_TRUE(area);
        // The first frame has already been taken off the lifetime.
        EXPECT_NEAR(area->lifetime, c.lifetime - kFrame, 1e-4f);
        const glm::vec3 scale = area->transform().localScale();
        EXPECT_GE(scale.x, 3);
        EXPECT_LE(scale.x, 6);
        EXPECT_EQ(scale.y, scale.x);
        EXPECT_EQ(scale.z, scale.x);

        ASSERT_TRUE(area->myEvidences);
        EXPECT_EQ(area->myEvidences->name(), "Ghost Area Evidences");
        EXPECT_EQ(area->myEvidences->transform().position(), at);
        ASSERT_TRUE(area->myGhost);
        EXPECT_TRUE(Must(area->myGhost->GetComponent<GhostEntity>()).staticPhotoOnly);
        EXPECT_EQ(area->myGhost->transform().rotation(), glm::quat(1, 0, 0, 0));
        std::vector<kiln::Ref<kiln::GameObject>> hidden = {area->myGhost};
        for (const auto& orb : area->myOrbs) {
            EXPECT_EQ(orb->transform().rotation(), glm::quat(1, 0, 0, 0));
            EXPECT_TRUE(Must(orb->GetComponent<GhostOrb>()).staticPhotoOnly);
            hidden.push_back(orb);
        }
        for (const auto& trail : area->myTrails) {
            const GhostLightTrail& flight = Must(trail->GetComponent<GhostLightTrail>());
            EXPECT_TRUE(flight.staticPhotoOnly);
            EXPECT_EQ(flight.hyperness, 100);
            EXPECT_EQ(flight.speed, 5);
            EXPECT_GE(flight.lifeTime, 0.5f);
            EXPECT_LE(flight.lifeTime, 2.5f);
            hidden.push_back(trail);
        }
        orbs += static_cast<int>(area->myOrbs.size());
        trails += static_cast<int>(area->myTrails.size());
        for (const auto& object : hidden) {
            EXPECT_EQ(object->transform().parent(), &area->myEvidences->transform());
            const glm::vec3 offset = object->transform().position() - at;
            for (int axis = 0; axis < 3; ++axis) {
                // Offsets run only to the positive side of the area's centre on each axis, which
                // makes one octant and not a box around it.
                EXPECT_GE(offset[axis], 0) << object->name();
                EXPECT_LE(offset[axis], 3.6f) << object->name();
            }
        }
    }
    // Only the totals over the five areas have to be above zero, so a single area without orbs or
    // trails still passes.
    EXPECT_GT(orbs, 0);
    EXPECT_GT(trails, 0);
}

TEST_F(GhostAreas, TheLevelsReseedFromTheSpotAndTheMinuteAndMatchAGeneratorSeededSo) {
    AddNodes(60, {2.7f, 0, -0.4f});
    kiln::Ref<GhostInteraction> area = MakeArea({2.7f, 0, -0.4f});
    area->lifetime = 1000;
    // Steps by the longest frame the engine allows, to get beyond two minutes in few frames. The
    // assertion after the loop makes sure the time is still in the same minute, between 120 and
    // 180 seconds.
    while (engine().time().time() < 125) {
        engine().Frame(kiln::Time::kMaxFrameTime);
    }
    ASSERT_LT(engine().time().time(), 180);
    std::vector<std::uint32_t> seeds;
    // From here each reseed is noted and nothing random is drawn. One frame must seed three times,
    // once for each level, with consecutive numbers.
    engine().random().SetSource(std::make_unique<SeedRecorder>(seeds));
    Frames(1);
    EXPECT_EQ(seeds, (std::vector<std::uint32_t>{5, 6, 7}));

    // Takes the recorder out again, so that the levels of the next frame come from real draws.
    engine().random().SetSource(nullptr);
    Frames(1);
    const float levels[] = {area->emfAmount, area->windAmount, area->motionAmount};
    for (int k = 1; k <= 3; ++k) {
        kiln::Random reference;
        // The same seeds as recorded above: 4 + k gives 5 for emf, 6 for wind and 7 for motion.
        // The first value after each seeding must decide the level.
        reference.InitState(4 + k);
        EXPECT_EQ(levels[k - 1], GhostInteraction::LevelFrom(reference.value())) << "level " << k;
    }
}

TEST_F(GhostAreas, LevelsAreTheSquaredDrawInElevenBandsWithTheTopOneClamped) {
    kiln::Ref<GhostInteraction> area = AreaWithEvidence();
    struct Case {
        float v;
        float level;
    };
    // The level is the whole part of 11 times v squared, at most 10. So 0.9535 gives 10.0008 and
    // level 10, 0.9534 gives 9.9987 and level 9, 0.5 gives 2.75 and level 2, and 1 would give 11
    // but is held at 10. The pairs 0.9535 and 0.9534, and 0.3016 and 0.3015, stand on either side
    // of a band's edge.
    for (const Case& c : {Case{1, 10}, Case{0.9535f, 10}, Case{0.9534f, 9}, Case{0.5f, 2}, Case{0.3016f, 1},
                          Case{0.3015f, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.v);
        // The script holds a single value, and all three levels are expected to come from it.
        engine().random().SetSource(std::make_unique<kiln::ScriptedRandomSource>(std::vector{DrawFor(c.v)}));
        Frames(1);
        EXPECT_EQ(area->emfAmount, c.level);
        EXPECT_EQ(area->windAmount, c.level);
        EXPECT_EQ(area->motionAmount, c.level);
    }
}

TEST_F(GhostAreas, TheCopyShowsOnlyInTheClosestAreaWhileTheGhostIsGoneAndTheEffectsInEveryNearOne) {
    kiln::Ref<GhostInteraction> area = AreaWithEvidence();
    ASSERT_TRUE(area->myGhost);
    enum class Ghost { None, Gone, Present };
    struct Case {
        bool closest;
        bool near;
        Ghost ghost;
        bool copy;
        bool effects;
    };
    // The copy needs the area to be the closest and the ghost to exist and be gone; being near has
    // no part in it. The orbs and trails depend on nearness alone. The last case shows the two
    // apart: closest but not near gives the copy without the effects.
    for (const Case& c :
         {Case{true, true, Ghost::Gone, true, true}, Case{true, true, Ghost::Present, false, true},
          Case{true, true, Ghost::None, false, true}, Case{false, true, Ghost::Gone, false, true},
          Case{false, false, Ghost::Gone, false, false}, Case{true, false, Ghost::Gone, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "closest " << c.closest << ", near " << c.near << ", ghost "
                                          << static_cast<int>(c.ghost));
        hub().closestGhostArea = c.closest ? area : nullptr;
        hub().closeGhostAreas.clear();
        if (c.near) {
            hub().closeGhostAreas.push_back(area);
        }
        hub().ghostScript = c.ghost == Ghost::None ? nullptr : LiveGhost(c.ghost == Ghost::Gone);
        Frames(1);
        EXPECT_EQ(area->myGhost->activeSelf(), c.copy);
        for (const auto& object : area->myOrbs) {
            EXPECT_EQ(object->activeSelf(), c.effects) << object->name();
        }
        for (const auto& object : area->myTrails) {
            EXPECT_EQ(object->activeSelf(), c.effects) << object->name();
        }
    }
}

TEST_F(GhostAreas, ACutLifetimeEndsTheAreaNextFrameWithItsContainerAndSkipsEvidenceGoneElsewhere) {
    kiln::Ref<GhostInteraction> area = AreaWithEvidence();
    hub().closeGhostAreas = {area};
    const kiln::Ref<kiln::GameObject> container = area->myEvidences;
    // Copied out beforehand, because the area's own lists cannot be read once the area is gone. A
    // reference in the copy turns false when its object is destroyed.
    std::vector<kiln::Ref<kiln::GameObject>> evidence = {area->myGhost};
    evidence.insert(evidence.end(), area->myOrbs.begin(), area->myOrbs.end());
    evidence.insert(evidence.end(), area->myTrails.begin(), area->myTrails.end());
    engine().Destroy(*area->myOrbs.front());  // as the hub's clean-up of the effects would
    // The area has to live through frames with a dead reference in its list; the entry stays in
    // place and simply reads as false.
    Frames(2);
    ASSERT_TRUE(area);
    EXPECT_FALSE(area->myOrbs.front());

    // Ending the area has to pass over that dead entry, take the area off the hub's list and
    // destroy the container with what is left in it.
    area->lifetime = -1;
    Frames(1);
    EXPECT_FALSE(area);
    EXPECT_TRUE(hub().ghostAreas.empty());
    EXPECT_FALSE(container);
    EXPECT_EQ(engine().Find("Ghost Area Evidences"), nullptr);
    for (const auto& object : evidence) {
        EXPECT_FALSE(object);
    }
}

TEST_F(GhostAreas, InTheTutorialAnAreaKeepsItsSizeHidesNothingHoldsEveryLevelAtTenAndNeverEnds) {
    Tutorial::inTutorial = true;
    kiln::Ref<GhostInteraction> area = MakeArea({1, 0, 1});
    // Thirty seconds of game time. The lifetime stays at 0 throughout, so it is not counted down
    // and does not end the area here.
    Frames(120, 0.25f);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->transform().localScale(), glm::vec3(1));
    EXPECT_EQ(area->lifetime, 0);
    EXPECT_FALSE(area->myEvidences);
    EXPECT_FALSE(area->myGhost);
    EXPECT_EQ(engine().Find("Ghost Area Evidences"), nullptr);
    EXPECT_EQ(area->emfAmount, 10);
    EXPECT_EQ(area->windAmount, 10);
    EXPECT_EQ(area->motionAmount, 10);
}

TEST_F(GhostAreas, AnAreaTakesTheHeightOfTheNearestNodeEachTimeTheGraphGrows) {
    AddNodes(1, {0, 1.2f, 0});
    AddNodes(1, {4, 0.2f, 0});
    kiln::Ref<GhostInteraction> area = MakeArea({0.5f, 5, 0.5f});
    area->lifetime = 1000;
    // From (0.5, 5, 0.5) the first node is about 3.9 away and the second about 6, so the height
    // becomes 1.2. Only y changes; x and z stay as placed.
    EXPECT_EQ(area->transform().position(), glm::vec3(0.5f, 1.2f, 0.5f));
    // Moved by hand while the graph still has two nodes, to show that the height is not fitted
    // again on every frame.
    area->transform().SetPosition({0.5f, 3, 0.5f});
    Frames(1);
    EXPECT_EQ(area->transform().position().y, 3) << "no new node, no move";
    // The third node lies about 0.5 from the moved area, closer than the other two, so the growth
    // to three nodes brings its height of 2.5.
    AddNodes(1, {0.5f, 2.5f, 0.6f});
    Frames(1);
    EXPECT_EQ(area->transform().position(), glm::vec3(0.5f, 2.5f, 0.5f));
    EXPECT_EQ(area->prevWaypointAmount, 3);
}

TEST_F(GhostAreas, AHundredAreaLivesLeaveTheAssetsWhereTheFirstLeftThem) {
    AddNodes(1);
    hub().ghostScript = LiveGhost(true);  // so that every copy shows and starts
    const char* kinds[] = {"Material", "Mesh", "Texture2D", "Sprite"};
    std::vector<std::size_t> after;
    for (int life = 0; life < 100; ++life) {
        kiln::Ref<GhostInteraction> area = MakeArea({0, 0, 0});
        area->lifetime = 1000;
        hub().closestGhostArea = area;
        hub().closeGhostAreas = {area};
        Frames(3);
        ASSERT_TRUE(area->myGhost);
        EXPECT_TRUE(area->myGhost->activeSelf());
        area->lifetime = -1;
        // Gives the destruction time to finish before live assets are counted.
        Frames(2);
        ASSERT_FALSE(area);
        // The baseline is taken after the first life and not before it, so assets made once and
        // then shared do not count as growth. A life that left even one asset behind would show as
        // 99 more at the end.
        if (life == 0) {
            for (const char* kind : kinds) {
                after.push_back(engine().LiveAssetCount(kind));
            }
        }
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(engine().LiveAssetCount(kinds[i]), after[i]) << kinds[i];
    }
}

}  // namespace
}  // namespace wispdeck::testing
