/*
 * Drives a simulated phone through known poses and checks what the sensors report in their own
 * axes and units. The usual path is to set the phone's pose or a sensor's settings, run a frame so
 * that a sample is taken, and then read the gyroscope, accelerometer or compass. Rates and
 * accelerations come from differences between samples, so those tests depend on the order and
 * length of the frames. The location service is tested both through the engine and by updating it
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/DeviceSensors.h"
#include "engine/math/Rotation.h"
#include "tests/support/KilnTest.h"

namespace kiln::testing {
namespace {

constexpr float kEps = 1e-4f;

// What the game does with the attitude: back into the room's handedness.
glm::quat GameConversion(const glm::quat& attitude) {
    // The constructor takes w first. Negating z and w twice restores the input, so the same
    // formula converts in both directions.
    return {-attitude.w, attitude.x, attitude.y, -attitude.z};  // (x, y, -z, -w)
}

void ExpectSameRotation(const glm::quat& a, const glm::quat& b, const char* what) {
    // A quaternion and its negative describe the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so a tolerance of 1e-4 corresponds
    // to about 1.6 degrees.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, kEps) << what;
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

class SensorsTest : public KilnTest {
protected:
    // Installs sensors ready for exact comparison: the tremor is off because it would disturb
    // every pose, and the gyroscope and compass are switched on because they read nothing until
    // enabled.
    DeviceSensors& Install(SensorSettings settings = {}) {
        DeviceSensors& sensors = engine().Install(std::make_unique<DeviceSensors>(engine(), settings));
        sensors.phone().SetTremor(false);
        sensors.gyro().SetEnabled(true);
        sensors.compass().SetEnabled(true);
        return sensors;
    }
};

TEST_F(SensorsTest, SensorFramesOfAPhoneTurnedAboutEachAxis) {
    struct Case {
        const char* name;
        glm::vec3 euler;
        glm::vec3 acceleration;
        float heading;
    };
    // Accelerations are in g along the phone's own axes, so a phone at rest reads gravity alone
    // and yaw does not change it. With pitch 45, gravity splits evenly between -y and -z, about
    // 0.707 each. At pitch 90 and -90 the forward axis is vertical, and the heading is still
    // expected to be 0.
    const Case cases[] = {
        {"upright portrait", {0, 0, 0}, {0, -1, 0}, 0},
        {"yaw 90: facing east", {0, 90, 0}, {0, -1, 0}, 90},
        {"yaw 270", {0, 270, 0}, {0, -1, 0}, 270},
        {"pitch 90: flat, screen up", {90, 0, 0}, {0, 0, -1}, 0},
        {"pitch -90: flat, screen down", {-90, 0, 0}, {0, 0, 1}, 0},
        {"roll 90: turned onto its left side", {0, 0, 90}, {-1, 0, 0}, 0},
        {"yaw 90 and pitch 45",
         {45, 90, 0},
         {0, -std::numbers::sqrt2_v<float> / 2, -std::numbers::sqrt2_v<float> / 2},
         90},
    };
    DeviceSensors& sensors = Install();
    for (const Case& c : cases) {
        const glm::quat q = QuaternionFromEuler(c.euler);
        // Teleporting changes the pose without a felt movement, so acceleration and gravity can be
        // compared with the same value.
        sensors.phone().Teleport({0, 1.5f, 0}, q);
        RunFrames(1);
        ExpectSameRotation(GameConversion(sensors.gyro().attitude()), q, c.name);
        ExpectNear(sensors.acceleration(), c.acceleration, c.name);
        ExpectNear(sensors.gyro().gravity(), c.acceleration, c.name);
        EXPECT_NEAR(sensors.compass().trueHeading(), c.heading, 1e-3f) << c.name;
        // With no declination set, the magnetic and true headings agree exactly.
        EXPECT_EQ(sensors.compass().magneticHeading(), sensors.compass().trueHeading()) << c.name;
        EXPECT_EQ(sensors.compass().headingAccuracy(), 5.0f);
    }
}

TEST_F(SensorsTest, TurningReadsAsRateAboutTheSensorAxes) {
    struct Case {
        const char* name;
        glm::vec3 eulerPerSecond;
        glm::vec3 rate;  // rad/s, counter-clockwise positive in the sensor frame
    };
    const float quarter = std::numbers::pi_v<float> / 2;
    // Turns about x and y change sign between the room's rotation and the sensor's rate, while a
    // roll about z keeps it.
    const Case cases[] = {
        {"turning right", {0, 90, 0}, {0, -quarter, 0}},
        {"tilting the top away", {90, 0, 0}, {-quarter, 0, 0}},
        {"rolling to the left", {0, 0, 90}, {0, 0, quarter}},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case keeps the previous case's rotation out of the first
        // difference.
        Engine engine;
        engine.log().SetConsole(false);
        DeviceSensors& sensors = engine.Install(std::make_unique<DeviceSensors>(engine, SensorSettings{}));
        sensors.phone().SetTremor(false);
        sensors.gyro().SetEnabled(true);
        // This frame samples the unturned phone and so gives the next one something to measure
        // against.
        engine.Frame(0.1f);
        // A tenth of the yearly-looking table value is applied over a tenth of a second: 9 degrees
        // in 0.1 s is 90 degrees per second, or pi / 2 rad/s.
        sensors.phone().SetRotation(QuaternionFromEuler(c.eulerPerSecond * 0.1f));
        engine.Frame(0.1f);
        const glm::vec3 rate = sensors.gyro().rotationRateUnbiased();
        EXPECT_NEAR(rate.x, c.rate.x, 1e-3f) << c.name;
        EXPECT_NEAR(rate.y, c.rate.y, 1e-3f) << c.name;
        EXPECT_NEAR(rate.z, c.rate.z, 1e-3f) << c.name;
        EXPECT_EQ(sensors.gyro().rotationRate(), rate);
    }
}

TEST_F(SensorsTest, TheAccelerometerAddsThePhonesOwnAcceleration) {
    DeviceSensors& sensors = Install();
    // The resting sample sets the starting position and a speed of zero for the differences that
    // follow.
    RunFrames(1, 0.5f);
    // Rest, then 1 m/s upward after half a second: 2 m/s² upward for one sample.
    sensors.phone().SetPosition({0, 0.5f, 0});
    RunFrames(1, 0.5f);
    // Upward acceleration counts against gravity: 2 m/s² is about 0.2 g, so y reads roughly -0.8
    // instead of -1. The user acceleration below holds the same 0.2 g without gravity.
    ExpectNear(sensors.acceleration(), {0, -1 + 2 / SimulatedPhone::kStandardGravity, 0}, "speeding up");
    ExpectNear(sensors.gyro().userAcceleration(), {0, 2 / SimulatedPhone::kStandardGravity, 0},
               "speeding up");
    sensors.phone().SetPosition({0, 1.0f, 0});
    RunFrames(1, 0.5f);
    // Another 0.5 m in 0.5 s keeps the speed at 1 m/s, so only gravity remains although the phone
    // is moving.
    ExpectNear(sensors.acceleration(), {0, -1, 0}, "steady speed");
    // A scripted jump of 10 m in one frame saturates rather than reading hundreds of g.
    sensors.phone().SetPosition({0, 11.0f, 0});
    RunFrames(1, 0.01f);
    // The speed leaps from 1 to 1000 m/s within 0.01 s, far beyond the range, and the reading
    // stops exactly at the limit.
    EXPECT_EQ(sensors.acceleration().y, SimulatedPhone::kAccelerometerRange);
    // A teleport is never felt.
    sensors.phone().Teleport({50, 0, 0}, glm::quat(1, 0, 0, 0));
    RunFrames(1, 0.01f);
    // The speed left over from the jump must be forgotten as well, or coming to rest would read as
    // a violent braking.
    ExpectNear(sensors.acceleration(), {0, -1, 0}, "after a teleport");
}

TEST_F(SensorsTest, TheTremorStaysWithinHalfADegreeAndRepeats) {
    SimulatedPhone first;
    SimulatedPhone second;
    const glm::quat held = QuaternionFromEuler({10, 200, 5});
    first.SetRotation(held);
    second.SetRotation(held);
    float largest = 0;
    // 20000 steps of 1/60 s cover about 333 seconds. Both phones get the same times and must agree
    // exactly, which holds only while the tremor depends on time alone.
    for (int i = 0; i < 20000; ++i) {
        const double seconds = 1000.0 + i / 60.0;
        first.Step(seconds);
        second.Step(seconds);
        ASSERT_EQ(first.rotation(), second.rotation());
        const glm::vec3 tremor = SimulatedPhone::TremorAt(seconds);
        ASSERT_LE(std::abs(tremor.x), SimulatedPhone::kTremorDegrees);
        ASSERT_LE(std::abs(tremor.z), SimulatedPhone::kTremorDegrees);
        ASSERT_EQ(tremor.y, 0.0f);
        // The tremor is about the phone's own pitch and roll axes and nothing else.
        ASSERT_LE(Angle(held, first.rotation()), std::sqrt(2.0f) * SimulatedPhone::kTremorDegrees + 1e-3f);
        largest = std::max({largest, std::abs(tremor.x), std::abs(tremor.z)});
    }
    // The upper bounds alone would also pass with no tremor at all, so a minimum is needed too.
    EXPECT_GT(largest, 0.2f) << "the hand should visibly shake";
    EXPECT_NE(SimulatedPhone::TremorAt(1.25), SimulatedPhone::TremorAt(1.5));

    first.SetTremor(false);
    first.Step(2000);
    // With the tremor off, the next step returns the held rotation exactly, with nothing left over
    // from earlier shaking.
    EXPECT_EQ(first.rotation(), held);
}

TEST_F(SensorsTest, TheTremorReachesTheGyroscopeButNotTheCompass) {
    DeviceSensors& sensors = Install();
    sensors.phone().SetTremor(true);
    sensors.phone().SetRotation(QuaternionFromEuler({0, 30, 0}));
    RunFrames(30);
    EXPECT_GT(glm::length(sensors.gyro().rotationRateUnbiased()), 0.0f);
    // The attitude differs from the held rotation by the tremor, whereas the heading below stays
    // at the held yaw of 30.
    EXPECT_GT(Angle(GameConversion(sensors.gyro().attitude()), sensors.phone().heldRotation()), 0.0f);
    EXPECT_NEAR(sensors.compass().trueHeading(), 30.0f, 1e-3f);
}

TEST_F(SensorsTest, OffOrMissingSensorsReadNothing) {
    SensorSettings settings;
    settings.gyroscopeSupported = false;
    settings.accelerometerSupported = false;
    settings.compassSupported = false;
    // Install tries to enable the gyroscope and compass, but an unsupported sensor stays disabled.
    DeviceSensors& missing = Install(settings);
    missing.phone().SetRotation(QuaternionFromEuler({0, 90, 0}));
    RunFrames(2);
    EXPECT_FALSE(missing.supportsGyroscope());
    EXPECT_FALSE(missing.gyro().enabled());
    // Missing sensors give neutral values: the identity rotation, a zero vector even where gravity
    // would show, and heading 0.
    EXPECT_EQ(missing.gyro().attitude(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(missing.acceleration(), glm::vec3(0));
    EXPECT_FALSE(missing.compass().enabled());
    EXPECT_EQ(missing.compass().trueHeading(), 0.0f);

    Engine engine;
    engine.log().SetConsole(false);
    // Installed directly rather than through the helper, so the sensors are supported but have not
    // been switched on.
    DeviceSensors& off = engine.Install(std::make_unique<DeviceSensors>(engine, SensorSettings{}));
    off.phone().SetRotation(QuaternionFromEuler({0, 90, 0}));
    engine.Frame(0.1f);
    EXPECT_TRUE(off.supportsGyroscope());
    EXPECT_EQ(off.gyro().attitude(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(off.gyro().rotationRateUnbiased(), glm::vec3(0));
    EXPECT_EQ(off.compass().headingAccuracy(), 0.0f);
    off.compass().SetEnabled(true);
    engine.Frame(0.1f);
    // Once enabled, the compass reports the yaw set earlier as soon as a frame has run.
    EXPECT_NEAR(off.compass().trueHeading(), 90.0f, 1e-3f);
}

TEST_F(SensorsTest, TheHeadingCountsFromTheRoomsNorth) {
    DeviceSensors& sensors = Install();
    sensors.compass().SetNorth(100);
    sensors.phone().SetRotation(QuaternionFromEuler({0, 90, 0}));
    RunFrames(1);
    // The heading is the yaw minus the north direction, wrapped into one turn: 90 - 100 = -10
    // becomes 350.
    EXPECT_NEAR(sensors.compass().trueHeading(), 350.0f, 1e-3f);
}

TEST_F(SensorsTest, DeclinationAndAScriptedAccuracyShowFromTheNextSample) {
    struct Case {
        float yaw;
        float declination;
        std::optional<float> accuracy;
        float trueHeading;
        float magnetic;
        float accuracyRead;
    };
    // The magnetic heading is the true heading minus the declination, wrapped to at least 0 and
    // below 360: 5 - 10 gives 355, 350 + 20 gives 10, and 180 - 540 = -360 gives 0. An empty
    // accuracy means the default, which differs from a scripted 0.
    const Case cases[] = {
        {90, 0, std::nullopt, 90, 90, Compass::kHeadingAccuracy},
        {90, 10, 25.0f, 90, 80, 25},
        {5, 10, -1.0f, 5, 355, -1},  // past north the other way; negative reads as unreliable
        {350, -20, std::nullopt, 350, 10, Compass::kHeadingAccuracy},  // west declination, past 360
        {0, 360, 0.0f, 0, 0, 0},
        {180, 540, std::nullopt, 180, 0, Compass::kHeadingAccuracy},
    };
    DeviceSensors& sensors = Install();
    Compass& compass = sensors.compass();
    for (const Case& c : cases) {
        const std::string what =
            "yaw " + std::to_string(c.yaw) + " declination " + std::to_string(c.declination);
        sensors.phone().SetRotation(QuaternionFromEuler({0, c.yaw, 0}));
        compass.SetDeclination(c.declination);
        compass.SetScriptedAccuracy(c.accuracy);
        RunFrames(1);
        EXPECT_NEAR(compass.trueHeading(), c.trueHeading, 1e-3f) << what;
        EXPECT_NEAR(compass.magneticHeading(), c.magnetic, 1e-3f) << what;
        EXPECT_GE(compass.magneticHeading(), 0.0f) << what;
        EXPECT_LT(compass.magneticHeading(), 360.0f) << what;
        EXPECT_EQ(compass.headingAccuracy(), c.accuracyRead) << what;
    }

    // Between samples the readings hold; values that are not numbers are ignored.
    compass.SetDeclination(30);
    compass.SetScriptedAccuracy(40.0f);
    // No frame has run since the setters, so the values of the last table row, 0 and the default
    // accuracy, are still read.
    EXPECT_NEAR(compass.magneticHeading(), 0, 1e-3f);
    EXPECT_EQ(compass.headingAccuracy(), Compass::kHeadingAccuracy);
    compass.SetDeclination(std::nanf(""));
    compass.SetScriptedAccuracy(std::numeric_limits<float>::infinity());
    RunFrames(1);
    // The ignored NaN leaves the declination at 30, so 180 - 30 = 150; the ignored infinity
    // likewise leaves the accuracy at 40.
    EXPECT_NEAR(compass.magneticHeading(), 150, 1e-3f);
    EXPECT_EQ(compass.headingAccuracy(), 40.0f);
    compass.SetEnabled(false);
    // Switching off takes effect at once, without waiting for a sample.
    EXPECT_EQ(compass.magneticHeading(), 0.0f);
    EXPECT_EQ(compass.headingAccuracy(), 0.0f);
}

TEST_F(SensorsTest, TheLocationServiceRunsFromTheFrameAfterItsStart) {
    SensorSettings settings;
    settings.latitude = 48.8584;
    settings.longitude = 2.2945;
    DeviceSensors& sensors = Install(settings);
    LocationService& location = sensors.location();
    EXPECT_EQ(location.status(), LocationServiceStatus::Stopped);
    location.Start();
    // Starting only begins the start-up; a frame has to run before the status and the first
    // position are there.
    EXPECT_EQ(location.status(), LocationServiceStatus::Initializing);
    RunFrames(1);
    ASSERT_EQ(location.status(), LocationServiceStatus::Running);
    EXPECT_EQ(location.lastData().latitude, 48.8584);
    EXPECT_EQ(location.lastData().longitude, 2.2945);
    // So large a number rules out a time counted from the engine's start.
    EXPECT_GT(location.lastData().timestamp, 1.7e9);

    EXPECT_TRUE(location.SetCoordinate(-33.86, 151.21));
    // A latitude beyond 90 and a coordinate that is not a number are refused, and the earlier
    // accepted position stays in force, as the next frame shows.
    EXPECT_FALSE(location.SetCoordinate(91, 0));
    EXPECT_FALSE(location.SetCoordinate(0, std::nan("")));
    RunFrames(1);
    EXPECT_EQ(location.lastData().latitude, -33.86);

    location.Stop();
    EXPECT_EQ(location.status(), LocationServiceStatus::Stopped);
    EXPECT_EQ(location.lastData().longitude, 151.21) << "the last fix stays";
}

TEST_F(SensorsTest, TheLocationServiceWaitsItsDelayOrFails) {
    DeviceSensors& sensors = Install();
    LocationService& location = sensors.location();
    location.SetStartDelay(1.0);
    location.Start();
    RunFrames(1, 0.5f);
    EXPECT_EQ(location.status(), LocationServiceStatus::Initializing);
    RunFrames(1, 0.5f);
    // One second has passed in two frames and the service is still initialising; the third
    // half-second frame brings it to running.
    EXPECT_EQ(location.status(), LocationServiceStatus::Initializing);
    RunFrames(1, 0.5f);
    EXPECT_EQ(location.status(), LocationServiceStatus::Running);

    struct Case {
        const char* name;
        bool supported;
        bool enabledByUser;
        bool mayRead;
        bool failing;
    };
    for (const Case c : {Case{"no location on this device", false, true, true, false},
                         Case{"switched off by the user", true, false, true, false},
                         Case{"no permission", true, true, false, false},
                         Case{"a script made it fail", true, true, true, true}}) {
        // The service starts with the nonzero position 1, 2, so a latitude of 0 after the failure
        // shows that no position was published.
        LocationService service(c.supported, c.enabledByUser, 1, 2);
        service.SetAccessCheck([&] { return c.mayRead; });
        service.SetFailing(c.failing);
        service.Start();
        // The outcome is read after an update, because starting alone does not settle it.
        service.Update(0, 0);
        EXPECT_EQ(service.status(), LocationServiceStatus::Failed) << c.name;
        EXPECT_EQ(service.lastData().latitude, 0) << c.name;
    }

    bool mayRead = true;
    LocationService revoked(true, true, 1, 2);
    revoked.SetAccessCheck([&] { return mayRead; });
    revoked.Start();
    revoked.Update(0, 0);
    EXPECT_EQ(revoked.status(), LocationServiceStatus::Running);
    mayRead = false;
    // Access is checked again while the service runs, so a permission withdrawn later makes the
    // next update fail it.
    revoked.Update(1, 1);
    EXPECT_EQ(revoked.status(), LocationServiceStatus::Failed);
    mayRead = true;
    // Restoring the permission is followed by a new start and an update, after which the service
    // runs again.
    revoked.Start();
    revoked.Update(2, 2);
    EXPECT_EQ(revoked.status(), LocationServiceStatus::Running) << "a failed service can be started again";
}

}  // namespace
}  // namespace kiln::testing
