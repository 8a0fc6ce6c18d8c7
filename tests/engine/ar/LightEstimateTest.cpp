/*
 * Checks the light estimate that arrives with camera frames, both how it changes with the view and
 * which values it carries. A listener overwrites one stored estimate on each frame; a test turns
 * the phone on the spot, runs a single frame and gets a copy of the result. The values are
 * optional, so the tests make sure they are present before reading most of them.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/ar/ArLightEstimator.h"
#include "tests/engine/ar/ArFixture.h"

namespace kiln::testing {
namespace {

class LightEstimateTest : public ArTest {
protected:
    // The estimate of the next camera frame, with the phone at the room's middle looking at `target`.
    ArLightEstimate Facing(glm::vec3 target) {
        LookAt({0, 1.4f, 0}, target);
        RunFrames(1, kFrame);
        return last_;
    }

    void SetUp() override {
        manager_ = MakeArCamera().GetComponent<ArCameraManager>();
        ASSERT_NE(manager_, nullptr);
        estimating_ = manager_->frameReceived.AddListener(
            [this](const ArCameraFrameEventArgs& frame) { last_ = frame.lightEstimation; });
        RunUntilTracking();
    }

    ArCameraManager* manager_ = nullptr;
    ArLightEstimate last_;
    Connection estimating_;
};

TEST_F(LightEstimateTest, FollowsTheLampAsTheCameraTurns) {
    // The tests rely on the order of the room's lights: index 0 is the daylight used at the end of
    // this test, index 1 the lamp. The name check below stops the test if that order changes.
    const RoomLight& lamp = session().room().lights()[1];
    ASSERT_EQ(lamp.name, "floor lamp");
    // Points from the lamp to the camera, the way its light travels, which is also the sense of
    // the estimate's main light direction. A dot product above 0.95 means the two lie within about
    // 18 degrees.
    const glm::vec3 fromLamp = glm::normalize(glm::vec3(0, 1.4f, 0) - lamp.position);

    const ArLightEstimate toward = Facing(lamp.position);
    // Mirrors the lamp through the camera: a lamp at offset d from the phone gives a target at -d,
    // so the phone faces exactly away from it.
    const ArLightEstimate away = Facing(glm::vec3(0, 1.4f, 0) - (lamp.position - glm::vec3(0, 1.4f, 0)));
    ASSERT_TRUE(toward.mainLightDirection && away.mainLightDirection);
    EXPECT_GT(glm::dot(*toward.mainLightDirection, fromLamp), 0.95f) << "the lamp is the main light";
    EXPECT_LT(glm::dot(*away.mainLightDirection, fromLamp), glm::dot(*toward.mainLightDirection, fromLamp));
    ASSERT_TRUE(toward.averageColorTemperature && away.averageColorTemperature);
    EXPECT_LT(*toward.averageColorTemperature, 4000.0f) << "warm lamp light";
    EXPECT_GT(*away.averageColorTemperature, *toward.averageColorTemperature);
    EXPECT_GT(*toward.averageMainLightBrightness, *away.averageMainLightBrightness);

    // Turning toward the window, daylight takes over.
    const ArLightEstimate window = Facing({3, 1.5f, 1.6f});
    EXPECT_GT(*window.averageColorTemperature, 5500.0f);
    EXPECT_GT(glm::dot(*window.mainLightDirection, session().room().lights()[0].direction), 0.9f);
}

TEST_F(LightEstimateTest, CarriesWhatIsAskedForAndNothingElse) {
    const ArLightEstimate all = Facing({0, 1.4f, 3});
    EXPECT_TRUE(all.averageBrightness && all.averageColorTemperature && all.colorCorrection &&
                all.mainLightDirection && all.mainLightColor && all.mainLightIntensityLumens &&
                all.averageMainLightBrightness && all.ambientSphericalHarmonics);
    EXPECT_GT(*all.averageBrightness, 0.0f);
    EXPECT_LE(*all.averageBrightness, 1.0f);
    // The correction is scaled so that its strongest channel is 1 and the others only reduce.
    EXPECT_FLOAT_EQ(std::max({all.colorCorrection->r, all.colorCorrection->g, all.colorCorrection->b}), 1.0f);

    manager_->SetRequestedLightEstimation(ArLightEstimation::AmbientIntensity |
                                          ArLightEstimation::MainLightDirection);
    // The view is the same as before, so the values that are now absent are due to the narrower
    // request alone.
    const ArLightEstimate some = Facing({0, 1.4f, 3});
    EXPECT_TRUE(some.averageBrightness && some.mainLightDirection);
    EXPECT_FALSE(some.averageColorTemperature || some.colorCorrection || some.mainLightColor ||
                 some.mainLightIntensityLumens || some.averageMainLightBrightness ||
                 some.ambientSphericalHarmonics);
}

}  // namespace
}  // namespace kiln::testing
