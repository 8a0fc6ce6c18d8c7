/*
 * Checks the location component in three areas: its bearing and distance maths, its start routine
 * against a simulated location service and compass, and its placing of a map cell's centre and
 * corners in the scene. The base fixture installs the sensors and permissions, and the start tests
 * set permission, delay or failure before they create the component, whose routine then runs over
 * simulated seconds. The mapping fixture adds a desk at a fixed coordinate and a hub with five
 * markers, and its tests call the mapping directly. Until a cell is found the token reads "NONE".
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include <s2/s2cell.h>
#include <s2/s2cell_id.h>
#include <s2/s2latlng.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/device/Permissions.h"
#include "engine/input/DeviceSensors.h"
#include "scene/Controller.h"
#include "scene/ToolDesk.h"
#include "state/Location.h"
#include "state/StoryMaker.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

constexpr double kMetresPerDegree = 111194.93;  // one degree of arc on the 6,371 km sphere

class LocationTest : public kiln::testing::KilnTest {
protected:
    // The engine takes ownership of both services; the members are references into it and must not
    // outlive it.
    LocationTest()
        : sensors_(engine().Install(std::make_unique<kiln::DeviceSensors>(engine(), kiln::SensorSettings{}))),
          permissions_(engine().Install(std::make_unique<kiln::Permissions>(engine()))) {}

    kiln::LocationService& service() { return sensors_.location(); }
    kiln::Compass& compass() { return sensors_.compass(); }

    // The answer is scripted before the request that uses it. Call this before MakeLocation(), so
    // that the start routine finds the permission settled.
    void Grant(bool granted) {
        permissions_.SetScriptAnswer(kiln::Permissions::kFineLocation, granted);
        permissions_.RequestUserPermission(kiln::Permissions::kFineLocation);
        RunFrames(1);
    }

    Location& MakeLocation() { return engine().CreateObject("GameManager").AddComponent<Location>(); }

    // Frames of a tenth of a second for this many seconds.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(std::lround(seconds * 10)), 0.1f); }

    kiln::DeviceSensors& sensors_;
    kiln::Permissions& permissions_;
};

TEST_F(LocationTest, BearingsAndDistancesOnTheSphere) {
    struct Case {
        double lat2, lon2, bearing;
    };
    // One degree east, north, west and south of the origin. West must come out as 270, not -90, so
    // bearings run from 0 to 360.
    for (const Case& c : {Case{0, 1, 90}, Case{1, 0, 0}, Case{0, -1, 270}, Case{-1, 0, 180}}) {
        EXPECT_NEAR(Location::CalculateBearing(0, 0, c.lat2, c.lon2), c.bearing, 1e-9)
            << c.lat2 << "," << c.lon2;
    }
    EXPECT_NEAR(Location::GetDistanceInMeters(0, 0, 0, 1), 111195, 1);
    // Compared exactly: rounding must not leave a small distance between a point and itself.
    EXPECT_EQ(Location::GetDistanceInMeters(52, 4, 52, 4), 0);
}

TEST_F(LocationTest, ANewLocationFifteenKilometresOutAlongABearing) {
    struct Case {
        double direction, lat, lon;
    };
    // 15 km over 0.134748 degrees is about 111.32 km per degree, a sphere with a radius of some
    // 6,378.1 km. The 6,371 km sphere behind kMetresPerDegree would give 0.134898 and miss the
    // tolerance, so the two must not be mixed.
    for (const Case& c :
         {Case{0, 0.134748, 0}, Case{90, 0, 0.134748}, Case{180, -0.134748, 0}, Case{270, 0, -0.134748}}) {
        const StoryMaker::Coordinate point = StoryMaker::newLocation(15, c.direction, 0, 0);
        EXPECT_NEAR(point.lat, c.lat, 1e-6) << c.direction;
        EXPECT_NEAR(point.lon, c.lon, 1e-6) << c.direction;
    }
    // Across the date line the longitude is not wrapped.
    EXPECT_GT(StoryMaker::newLocation(15, 90, 0, 179.95).lon, 180);
}

TEST_F(LocationTest, WithoutPermissionTheServiceIsNotStartedAndTheTokenStays) {
    Grant(false);
    const Location& location = MakeLocation();
    RunSeconds(3);
    EXPECT_EQ(service().status(), kiln::LocationServiceStatus::Stopped);
    EXPECT_EQ(location.token, "NONE");
    EXPECT_FALSE(compass().enabled());
    // A refused permission is silent: no time-out and no failure message.
    EXPECT_TRUE(messages().empty());
}

TEST_F(LocationTest, AGrantedLocationGivesTheCellOfTheFixAndTurnsTheCompassOn) {
    Grant(true);
    const Location& location = MakeLocation();
    RunSeconds(1.5f);
    // The cell is worked out again from the service's own fix, so the test does not depend on
    // which coordinate the simulation reports.
    EXPECT_EQ(location.token, Location::CellToken(service().latitude(), service().longitude()));
    EXPECT_TRUE(compass().enabled());
}

// One start delay in seconds, and whether the routine still sets the token with it. At 19.5 the
// service is running when the 20th wait ends, yet the routine gives up, so no token is set.
struct StartCase {
    double startDelay;
    bool tokenSet;
};

class LocationStartTest : public LocationTest, public ::testing::WithParamInterface<StartCase> {};

// The service starts a frame after the routine's first check; the 19th wait ends near 19 s, the 20th near
// 20 s, and after the 20th the routine gives up whatever the status then is.
TEST_P(LocationStartTest, TheStartRoutineTimesOutAfterTwentyChecks) {
    Grant(true);
    service().SetStartDelay(GetParam().startDelay);
    if (!GetParam().tokenSet) {
        ExpectLog(kiln::LogKind::Log, "Timed out");
    }
    const Location& location = MakeLocation();
    // Longer than the longest delay, 22 s, so the service ends up running in each case and only
    // the token and the log tell whether the routine was still waiting.
    RunSeconds(25);
    EXPECT_EQ(service().status(), kiln::LocationServiceStatus::Running);
    EXPECT_EQ(location.token != "NONE", GetParam().tokenSet);
    EXPECT_EQ(Logged("Timed out"), !GetParam().tokenSet);
}

INSTANTIATE_TEST_SUITE_P(Delays, LocationStartTest,
                         ::testing::Values(StartCase{18.5, true}, StartCase{19.5, false},
                                           StartCase{22, false}));

TEST_F(LocationTest, AFailingServiceIsLoggedAndSetsNoToken) {
    Grant(true);
    service().SetFailing(true);
    ExpectLog(kiln::LogKind::Log, "Unable to determine device location");
    const Location& location = MakeLocation();
    RunSeconds(3);
    EXPECT_EQ(location.token, "NONE");
    EXPECT_FALSE(compass().enabled());
    // A failure ends the routine with its own message and must not be reported as a time-out as
    // well.
    EXPECT_FALSE(Logged("Timed out"));
}

TEST_F(LocationTest, TheHeadingIsTakenOnlyWhileTheServiceRunsAndAZeroAccuracyMeansMagnetic) {
    compass().SetEnabled(true);
    compass().SetNorth(-40);
    compass().SetDeclination(10);
    Location& location = MakeLocation();
    RunFrames(1);
    location.SetHeading();
    EXPECT_EQ(location.trueNorthDirection, 0) << "the service has not been started";

    // Started by hand, because this test grants no permission and the component has left the
    // service alone.
    service().Start();
    RunFrames(2);
    ASSERT_EQ(service().status(), kiln::LocationServiceStatus::Running);
    struct Case {
        std::optional<float> accuracy;
        float heading;
    };
    // With north at -40 the true heading is 40, and the declination of 10 makes the magnetic one
    // 30. Only an accuracy of exactly zero selects the magnetic heading; a negative or unset one
    // keeps the true heading.
    for (const Case& c : {Case{0.0f, 30}, Case{5.0f, 40}, Case{-1.0f, 40}, Case{std::nullopt, 40}}) {
        compass().SetScriptedAccuracy(c.accuracy);
        // The compass gets a frame to take in the new accuracy before the heading is read.
        RunFrames(1);
        location.SetHeading();
        EXPECT_NEAR(location.trueNorthDirection, c.heading, 1e-3) << c.accuracy.value_or(99);
    }

    service().Stop();
    // Would give a heading of 70 if it were read, so an unchanged 40 shows that the stopped
    // service blocks the update.
    compass().SetNorth(-70);
    RunFrames(1);
    location.SetHeading();
    EXPECT_NEAR(location.trueNorthDirection, 40, 1e-3) << "a stopped service keeps the last heading";
}

// A desk placed at a fixed point, and the hub with its five markers, as the desk placement leaves them.
class LocationMappingTest : public LocationTest {
protected:
    LocationMappingTest() {
        kiln::GameObject& hubObject = engine().CreateObject("Controller");
        hub_ = hubObject.AddComponent<Controller>();
        // Goes through the addresses of the hub's fields, so that one loop can give each its own
        // marker. They start at the origin, which the test without a desk relies on.
        for (auto* marker :
             {&hub_->center, &hub_->topLeft, &hub_->topRight, &hub_->bottomLeft, &hub_->bottomRight}) {
            *marker = engine().CreateObject("Marker");
        }
        // A bare desk has no skin to build; only its start point matters here.
        AllowLog(kiln::LogKind::Error, "skinJson is not assigned");
        desk_ = engine().CreateObject("ToolDesk").AddComponent<ToolDesk>();
        // The tests read this point back from the desk instead of repeating the numbers, so both
        // sides of a comparison share the same rounding.
        desk_->locationStartLat = 52.3676f;
        desk_->locationStartLon = 4.9041f;
        desk_->locationStartPosition = {2, 1.5f, -3};
        hub_->toolDeskScript = desk_;
        location_ = MakeLocation();
        location_->controlScript = hub_;
    }

    // Where a point lies from the desk's start point with north along +z, by a flat map: good to
    // centimetres over a cell.
    glm::vec3 FlatOffset(const S2LatLng& point) const {
        // A degree of longitude shrinks with the cosine of the latitude: at 52.3676 it is about
        // 0.6106 * 111,195 m, or 67.9 km.
        const double east = (point.lng().degrees() - desk_->locationStartLon) * kMetresPerDegree *
                            std::cos(desk_->locationStartLat * M_PI / 180);
        const double north = (point.lat().degrees() - desk_->locationStartLat) * kMetresPerDegree;
        return {static_cast<float>(east), 0, static_cast<float>(north)};
    }

    kiln::Ref<Controller> hub_;
    kiln::Ref<ToolDesk> desk_;
    kiln::Ref<Location> location_;
};

TEST_F(LocationMappingTest, AFixedPointGetsItsLevelSeventeenCellAndTheMarkersStandOnItsCentreAndCorners) {
    location_->SpawnMappingSystem();
    EXPECT_EQ(location_->token, "47c609bd9c");

    const S2CellId cell = S2CellId::FromToken(location_->token);
    ASSERT_TRUE(cell.is_valid());
    EXPECT_EQ(cell.level(), 17);
    EXPECT_TRUE(
        cell.contains(S2CellId(S2LatLng::FromDegrees(desk_->locationStartLat, desk_->locationStartLon))));

    const S2Cell shape(cell);
    const glm::vec3 start = desk_->locationStartPosition;
    // The height is compared exactly, since markers are to stay level with the start point; x and
    // z get 5 cm for the error of the flat map.
    const auto expectAt = [&](const kiln::Ref<kiln::GameObject>& marker, const S2Point& point,
                              const char* name) {
        const glm::vec3 expected = start + FlatOffset(S2LatLng(point));
        const glm::vec3 actual = marker->transform().position();
        EXPECT_NEAR(actual.x, expected.x, 0.05) << name;
        EXPECT_EQ(actual.y, start.y) << name;
        EXPECT_NEAR(actual.z, expected.z, 0.05) << name;
    };
    expectAt(hub_->center, shape.GetCenter(), "center");
    // S2 numbers the vertices in order round the cell, so 0 and 1 share an edge. That is why the
    // distance between topLeft and topRight below is the length of a side.
    expectAt(hub_->topLeft, shape.GetVertex(0), "topLeft");
    expectAt(hub_->topRight, shape.GetVertex(1), "topRight");
    expectAt(hub_->bottomLeft, shape.GetVertex(2), "bottomLeft");
    expectAt(hub_->bottomRight, shape.GetVertex(3), "bottomRight");
    // A level-17 cell is some 70 m across, and the start point lies inside it.
    const float side =
        glm::distance(hub_->topLeft->transform().position(), hub_->topRight->transform().position());
    EXPECT_GT(side, 40);
    EXPECT_LT(side, 100);
    EXPECT_LT(glm::distance(hub_->center->transform().position(), start), side);
}

TEST_F(LocationMappingTest, ThePointDueNorthTurnsByTheCameraLessTheCompass) {
    // The turn is camera minus compass, 30 - 90 = -60, so a point 10 m due north lands about 8.66
    // towards -x and 5 towards +z from the start.
    location_->cameraDirection = 30;
    location_->trueNorthDirection = 90;
    // Kept in double: near 52 degrees a float moves in steps of about 0.0000038 degrees, or 0.4 m,
    // far coarser than the millimetre tested below.
    const double north = desk_->locationStartLat + 10 / kMetresPerDegree;
    const glm::vec3 offset =
        location_->PositionFromCoordinate(north, desk_->locationStartLon) - desk_->locationStartPosition;
    EXPECT_NEAR(glm::length(offset), 10, 1e-3);
    EXPECT_EQ(offset.y, 0);
    // Scene yaw -60: forward (0, 0, 1) turned 60 degrees towards -x.
    EXPECT_NEAR(offset.x, 10 * std::sin(-60 * M_PI / 180), 1e-3);
    EXPECT_NEAR(offset.z, 10 * std::cos(-60 * M_PI / 180), 1e-3);
}

TEST_F(LocationMappingTest, WithoutADeskNothingMovesAndTheReasonIsLogged) {
    hub_->toolDeskScript = nullptr;
    ExpectLog(kiln::LogKind::Error, "Location: SpawnMappingSystem: no placed desk");
    location_->SpawnMappingSystem();
    EXPECT_EQ(location_->token, "NONE");
    // The markers began at the origin and the desk's start point is elsewhere, so any placing
    // would show here.
    EXPECT_EQ(hub_->center->transform().position(), glm::vec3(0));
}

}  // namespace
}  // namespace wispdeck
