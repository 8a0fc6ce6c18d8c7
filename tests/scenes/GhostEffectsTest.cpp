/*
 * Checks the ghost's visible traces by numbers: the cloud that releases orbs and trails, how orbs
 * and trails fade and go, and the handprint of the tutorial. Tests make each object from its
 * template, set the fields that are otherwise drawn at random, step frames of a known length and
 * compare with times worked out by hand. Some fields are written again after the first frame,
 * because the object chooses its own values there. References held to the objects show when they
 * have been destroyed.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "phone/Tutorial.h"
#include "scene/GhostEffectArea.h"
#include "scene/GhostLightTrail.h"
#include "scene/GhostOrb.h"
#include "scene/GhostOrbLive.h"
#include "scene/Handprint.h"
#include "scenes/GameLayers.h"
#include "scenes/GhostEffectTemplates.h"
#include "tests/scenes/GhostEffectsWorld.h"

namespace wispdeck::testing {
namespace {

class GhostEffects : public GhostEffectsWorld {};

TEST_F(GhostEffects, ACloudAtOrbRateTwoReleasesAnOrbOnItsFirstFrameThenOneEveryHalfSecond) {
    GhostEffectArea& cloud =
        Must(Make(GhostEffectTemplates::kCloud, {0, 1, 2}).GetComponent<GhostEffectArea>());
    // Well beyond the 13 frames of 0.125, or 1.625 seconds, that the test runs.
    cloud.lifespan = 100;
    cloud.orbSpawnRate = 2;
    cloud.orbSpawnDistance = 0.05f;
    cloud.trailSpawnRate = 0;
    cloud.timeTillTrail = 1;  // no trails in this count
    std::set<std::uint64_t> seen;
    std::vector<int> releasedAt;
    constexpr float kFrame = 0.125f;  // exact in binary, so four frames make exactly half a second
    for (int frame = 1; frame <= 13; ++frame) {
        Frames(1, kFrame);
        for (GhostOrbLive* orb : engine().FindObjectsOfType<GhostOrbLive>()) {
            // The insert succeeds only the first time a sequence number is seen, so an orb that
            // lives on is noted only for the frame of its release.
            if (seen.insert(orb->gameObject().sequence()).second) {
                releasedAt.push_back(frame);
            }
        }
    }
    // At two a second the gap is 0.5 / 0.125 = 4 frames, counted from the release on frame 1.
    EXPECT_EQ(releasedAt, (std::vector<int>{1, 5, 9, 13}));
    const GhostOrb& orb = Must(engine().FindObjectOfType<GhostOrb>());
    EXPECT_EQ(orb.myCamera, kiln::Ref<kiln::GameObject>(camera().gameObject()));
    EXPECT_GE(orb.decaySpeed, 0.01f);
    EXPECT_LE(orb.decaySpeed, 0.1f);
    EXPECT_TRUE(engine().FindGameObjectsWithTag("GhostEffects").size() >= 4);
}

TEST_F(GhostEffects, ACloudReleasesTrailsAndGoesAtTheEndOfItsLifespan) {
    kiln::GameObject& object = Make(GhostEffectTemplates::kCloud, {0, 1, 2});
    const kiln::Ref<kiln::GameObject> cloudObject = object;
    GhostEffectArea& cloud = Must(object.GetComponent<GhostEffectArea>());
    cloud.lifespan = 0.5f;
    cloud.orbSpawnRate = 0;
    // The first orb would be due after one second, but the cloud lives for only half of that.
    cloud.timeTillOrb = 1;
    // One trail comes on the first frame, and the next would be due a second later, after the
    // cloud's end. That is why exactly one is left below.
    cloud.trailSpawnRate = 1;
    cloud.trailSpawnDistance = 0.05f;
    Frames(1, 0.25f);
    const GhostLightTrail* trail = engine().FindObjectOfType<GhostLightTrail>();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->hyperness, 100);
    EXPECT_EQ(trail->speed, 5);
    // The trail may already have lived through one frame of 0.25, which is taken off the shortest
    // life of 0.5.
    EXPECT_GE(trail->lifeTime, 0.5f - 0.25f);
    // 0.5 - 0.25 - 0.25 is exactly zero in binary, so this shows that a lifespan of zero already
    // counts as over.
    Frames(1, 0.25f);
    EXPECT_FALSE(cloudObject) << "lifespan 0.5 ends at or below zero";
    EXPECT_EQ(engine().FindObjectsOfType<GhostLightTrail>().size(), 1u) << "its trails outlive it";
}

// The camera looks along +z from the origin; the orb floats ahead of it.
TEST_F(GhostEffects, AnOrbShowsByHowCloseTheCameraTurnsToItsViewingDirection) {
    struct Case {
        const char* what;
        glm::vec3 visDir;
        float myAlpha;
        bool copy;
        float alpha;
        bool detected;
    };
    // The camera's angles are zero, so the angle term is the turn in degrees times 0.03, taken off
    // the orb's alpha. 16.333334 degrees give 0.49, leaving 0.01 of 0.5; 20 degrees give 0.6, so
    // the result stops at 0. Pitch 10 and yaw 350 add up to a full turn and cost nothing.
    // Detection is off at 0.01 and on at 0.021.
    const Case cases[] = {
        {"pitch and yaw cancel", {10, 350, 0}, 0.8f, false, 0.8f, true},
        {"an angle term of 0.49", {16.333334f, 0, 0}, 0.5f, false, 0.01f, false},
        {"turned far away", {20, 0, 0}, 0.5f, false, 0, false},
        {"just drawn", {0, 0, 0}, 0.021f, false, 0.021f, true},
        {"a copy ignores the angle", {90, 90, 0}, 0.6f, true, 0.6f, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GhostOrb& orb = Must(Make(GhostEffectTemplates::kOrb, {x, 0, 3}).GetComponent<GhostOrb>());
        // Orbs of earlier cases stay in the scene, so each new one is put half a unit further
        // along.
        x += 0.5f;
        orb.staticPhotoOnly = c.copy;
        orb.myAlpha = c.myAlpha;  // as the cloud sets it; a copy draws its own
        orb.decaySpeed = 0;
        Frames(1);
        orb.visDir = c.visDir;
        orb.myAlpha = c.myAlpha;
        Frames(1);
        EXPECT_NEAR(orb.myRender->color().a, c.alpha, 1e-5f);
        EXPECT_EQ(orb.detection->activeSelf(), c.detected);
        EXPECT_TRUE(orb.myRender->enabled());
        // The camera is at the origin, so the direction to it is the orb's position negated.
        const glm::vec3 toCamera = -orb.transform().position();
        EXPECT_GT(glm::dot(orb.transform().forward(), glm::normalize(toCamera)), 0.999f)
            << "it faces the camera";
        EXPECT_EQ(orb.myRender->gameObject().layer(), c.copy ? GameLayers::kPhotoOnly : 0);
        EXPECT_EQ(orb.detection->layer(), GameLayers::kDetection);
        const float scale = orb.myRender->transform().localScale().x;
        // A copy's range is a fifth of a live orb's at both ends.
        EXPECT_GE(scale, c.copy ? 0.002f : 0.01f);
        EXPECT_LE(scale, c.copy ? 0.016f : 0.08f);
    }
}

TEST_F(GhostEffects, ALiveOrbFadesAtItsDecaySpeedAndGoesAtNoAlpha) {
    kiln::GameObject& object = Make(GhostEffectTemplates::kOrb, {0, 0, 3});
    const kiln::Ref<kiln::GameObject> held = object;
    GhostOrb& orb = Must(object.GetComponent<GhostOrb>());
    orb.myAlpha = 0.1f;
    orb.decaySpeed = 0.1f;
    // 0.1 of alpha at 0.1 a second lasts one second. After 59 frames a little is left; after 61 it
    // is used up. The sixtieth frame is not checked, as rounding could tip it either way.
    Frames(59, 1.0f / 60);
    EXPECT_TRUE(held);
    Frames(2, 1.0f / 60);
    EXPECT_FALSE(held);
}

TEST_F(GhostEffects, ALiveTrailGoesOnceItsStreakHasFadedAndACopysStreakStays) {
    kiln::GameObject& live = Make(GhostEffectTemplates::kTrail);
    kiln::GameObject& copy = Make(GhostEffectTemplates::kTrail, {5, 0, 0});
    const kiln::Ref<kiln::GameObject> liveObject = live;
    const kiln::Ref<kiln::GameObject> copyObject = copy;
    GhostLightTrail& flight = Must(live.GetComponent<GhostLightTrail>());
    GhostLightTrail& still = Must(copy.GetComponent<GhostLightTrail>());
    // Only the copy is set up before the first frame; the live trail draws its own values there,
    // which the range checks below look at.
    still.staticPhotoOnly = true;
    still.lifeTime = 1;
    still.speed = 5;
    Frames(1);
    EXPECT_GE(flight.myTrail->time(), 0.5f);
    EXPECT_LE(flight.myTrail->time(), 1.5f);
    EXPECT_GE(flight.detectionTrail->time(), 0.5f);
    EXPECT_LE(flight.detectionTrail->time(), 1.5f);
    EXPECT_EQ(live.layer(), 0);
    EXPECT_EQ(copy.layer(), GameLayers::kPhotoOnly);
    EXPECT_EQ(still.detectionTrail->gameObject().layer(), GameLayers::kDetection);
    EXPECT_EQ(still.myTrail->time(), kiln::TrailRenderer::kInfinite);

    // Replaces the values drawn in the first frame, so the time of the end can be worked out: 1
    // second of flight and 1.2 seconds for the streak to fade.
    flight.lifeTime = 1;
    flight.speed = 5;
    flight.myTrail->SetTime(1.2f);
    const glm::vec3 start = live.transform().position();
    float elapsed = 0;
    constexpr float kFrame = 0.05f;
    // Stops at five seconds, so a trail that never went would fail the check below and not hang
    // the test.
    while (liveObject && elapsed < 5) {
        Frames(1, kFrame);
        elapsed += kFrame;
        // Compares the distance only well before the flight ends at 1 second, while the object
        // surely still exists.
        if (elapsed < 0.9f) {
            EXPECT_NEAR(glm::distance(live.transform().position(), start), 5 * elapsed, 0.01f);
        }
    }
    // Flight and fade make 2.2 seconds, and in steps of 0.05 the next frame after that is 2.25.
    // The tolerance covers the rounding of the summed steps.
    EXPECT_NEAR(elapsed, 2.25f, 1e-4f) << "gone on the first frame past 2.2 s";
    ASSERT_TRUE(copyObject);
    EXPECT_EQ(still.myTrail->time(), kiln::TrailRenderer::kInfinite);
    EXPECT_EQ(still.detectionTrail->time(), kiln::TrailRenderer::kInfinite);
    EXPECT_GT(still.myTrail->positionCount(), 10u) << "the streak it flew is still drawn";
}

TEST_F(GhostEffects, TheTutorialsHandprintStepShowsAPrintWithinATenthOfASecondAndItFadesAfter) {
    Tutorial::inTutorial = true;
    Tutorial::tutorial.emplace_back("Look", 0.05f, nullptr, "evidencehandprint", glm::vec3(0), glm::vec3(0),
                                    "", 0);
    Handprint& print = Must(Make(GhostEffectTemplates::kHandprint, {0, 0, 2}).GetComponent<Handprint>());
    // The print starts hidden from detection too, so the later check shows that the step switched
    // it on.
    EXPECT_FALSE(print.detection->activeSelf());
    // Six frames at sixty a second are the tenth of a second in the test's name.
    Frames(6);
    EXPECT_EQ(print.alpha(), 1);
    EXPECT_TRUE(print.detection->activeSelf());
    EXPECT_FALSE(hub().revealingHandprint) << "the step lights no UV";

    // Leaving the tutorial takes the reveal away, and the fade starts from full alpha.
    Tutorial::inTutorial = false;
    // Eleven frames take off 11 / 60 * 5 = 0.917, so about 0.08 is left. Thirteen would take off
    // 1.083, and the alpha must stop at exactly 0 and not go below it.
    Frames(11);
    EXPECT_GT(print.alpha(), 0) << "five a second";
    Frames(2);
    EXPECT_EQ(print.alpha(), 0);
    EXPECT_FALSE(print.detection->activeSelf());
}

}  // namespace
}  // namespace wispdeck::testing
