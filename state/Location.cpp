/*
 * Turns the device's position into the token of a map cell and places five scene markers, the
 * cell's centre and its four corners, around the desk. Start launches a routine that waits for the
 * location service and then sets the token from the device's position; SpawnMappingSystem replaces
 * it with the token for the desk's start coordinates. Markers are placed through
 * PositionFromCoordinate, which combines bearing and distance from the desk with the two stored
 * headings. Both headings must therefore be set before the markers are spawned, and changing them
 * afterwards does not move markers already placed.
 */
#include "state/Location.h"

#include <cmath>
#include <numbers>
#include <utility>

#include <s2/s2cell.h>
#include <s2/s2cell_id.h>
#include <s2/s2latlng.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/device/Permissions.h"
#include "engine/input/DeviceSensors.h"
#include "engine/math/Rotation.h"
#include "scene/Controller.h"
#include "scene/ToolDesk.h"

namespace wispdeck {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

kiln::Ref<kiln::GameObject> Marker(const Controller& hub, int vertex) {
    switch (vertex) {
        case 0:
            return hub.topLeft;
        case 1:
            return hub.topRight;
        case 2:
            return hub.bottomLeft;
        default:
            return hub.bottomRight;
    }
}

}  // namespace

void Location::Start() {
    StartRoutine(StartLocationService());
}

// An early co_return leaves the token as it was. The service pointer is kept across the waits, so
// the service must outlive the routine.
kiln::Routine Location::StartLocationService() {
    if (!IsLocationPermissionGranted()) {
        co_return;
    }
    kiln::LocationService* service = Service();
    if (service == nullptr) {
        co_return;
    }
    service->Start();
    int waitCount = kStartChecks;
    // The status is tested before each wait, so a service that is already up costs no delay, and
    // co_await lets the game run on meanwhile.
    while (service->status() == kiln::LocationServiceStatus::Initializing && waitCount > 0) {
        co_await kiln::WaitSeconds{1};
        --waitCount;
    }
    if (waitCount == 0) {
        log().Info("Timed out");
        co_return;
    }
    if (service->status() == kiln::LocationServiceStatus::Failed) {
        log().Info("Unable to determine device location");
        co_return;
    }
    // A null compass skips only this step; the token below needs just the position.
    if (kiln::Compass* compass = DeviceCompass()) {
        compass->SetEnabled(true);
    }
    const kiln::LocationInfo& fix = service->lastData();
    token = CellToken(fix.latitude, fix.longitude);
}

bool Location::IsLocationPermissionGranted() const {
    const auto* permissions = engine().FindService<kiln::Permissions>();
    // A device without runtime permissions lets every app read its location.
    return permissions == nullptr ||
           permissions->HasUserAuthorizedPermission(kiln::Permissions::kFineLocation);
}

void Location::SetHeading() {
    const kiln::LocationService* service = Service();
    const kiln::Compass* compass = DeviceCompass();
    // Without both sensors and a running service the previous heading stays in place.
    if (service == nullptr || compass == nullptr ||
        service->status() != kiln::LocationServiceStatus::Running) {
        return;
    }
    // An accuracy of exactly 0 is how the device says its true heading is unknown.
    trueNorthDirection =
        compass->headingAccuracy() == 0 ? compass->magneticHeading() : compass->trueHeading();
}

void Location::SpawnMappingSystem() {
    if (!controlScript || !controlScript->toolDeskScript) {
        log().Error("Location: SpawnMappingSystem: no placed desk to take the start point from");
        return;
    }
    const ToolDesk& desk = *controlScript->toolDeskScript;
    token = CellToken(desk.locationStartLat, desk.locationStartLon);
    // Building the cell from the token makes the markers outline exactly the cell it names. The
    // desk may stand anywhere inside that cell, so the center marker is usually not at the desk.
    const S2Cell cell(S2CellId::FromToken(token));
    const auto place = [this](const kiln::Ref<kiln::GameObject>& marker, const S2Point& point,
                              const char* name) {
        // A missing marker is logged and skipped, and the others are still placed.
        if (!marker) {
            log().Error(std::string("Location: SpawnMappingSystem: the hub has no marker ") + name);
            return;
        }
        const S2LatLng latLng(point);
        marker->transform().SetPosition(
            PositionFromCoordinate(latLng.lat().degrees(), latLng.lng().degrees()));
    };
    const Controller& hub = *controlScript;
    place(hub.center, cell.GetCenter(), "center");
    // The order must match the cases in Marker, because these names only label its result in the
    // log.
    constexpr const char* kNames[] = {"topLeft", "topRight", "bottomLeft", "bottomRight"};
    for (int vertex = 0; vertex < 4; ++vertex) {
        place(Marker(hub, vertex), cell.GetVertex(vertex), kNames[vertex]);
    }
}

glm::vec3 Location::PositionFromCoordinate(double lat, double lon) const {
    if (!controlScript || !controlScript->toolDeskScript) {
        log().Error("Location: PositionFromCoordinate: no placed desk to measure from");
        return glm::vec3(0);
    }
    // For example, with cameraDirection 30 and trueNorthDirection 120 the offset is -90, so a
    // point due east (bearing 90) gets yaw 0 and lies along the scene's +z axis. A negative yaw
    // needs no correction, since it describes the same rotation as that yaw plus 360.
    const ToolDesk& desk = *controlScript->toolDeskScript;
    const double originLat = desk.locationStartLat;
    const double originLon = desk.locationStartLon;
    // The camera faced cameraDirection in the scene while the compass read trueNorthDirection, so north
    // lies at their difference from the scene's forward axis.
    const double yaw = std::fmod(CalculateBearing(originLat, originLon, lat, lon) +
                                     (static_cast<double>(cameraDirection) - trueNorthDirection),
                                 360.0);
    const double distance = GetDistanceInMeters(originLat, originLon, lat, lon);
    const glm::vec3 direction = kiln::AngleAxis(static_cast<float>(yaw), {0, 1, 0}) * glm::vec3(0, 0, 1);
    glm::vec3 position = desk.locationStartPosition + static_cast<float>(distance) * direction;
    // Turning about the vertical axis should leave the height alone; assigning it keeps rounding
    // out, so the result is exactly level with the desk's start.
    position.y = desk.locationStartPosition.y;
    return position;
}

double Location::CalculateBearing(double lat1, double lon1, double lat2, double lon2) {
    const double phi1 = lat1 * kRadiansPerDegree;
    const double phi2 = lat2 * kRadiansPerDegree;
    const double deltaLambda = (lon2 - lon1) * kRadiansPerDegree;
    const double theta =
        std::atan2(std::sin(deltaLambda) * std::cos(phi2),
                   std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(deltaLambda));
    // atan2 yields -180 to 180 degrees, and adding 360 before the fmod brings that into the
    // compass range from 0. From (0, 0) to (0, -1) theta is -90 degrees, so the result is 270, due
    // west.
    return std::fmod(theta / kRadiansPerDegree + 360.0, 360.0);
}

double Location::GetDistanceInMeters(double lat1, double lon1, double lat2, double lon2) {
    const double phi1 = lat1 * kRadiansPerDegree;
    const double phi2 = lat2 * kRadiansPerDegree;
    const double halfDeltaPhi = (lat2 - lat1) * kRadiansPerDegree / 2;
    const double halfDeltaLambda = (lon2 - lon1) * kRadiansPerDegree / 2;
    // This is the haversine formula on a sphere. The squared half-angle sines stay accurate for
    // points only metres apart, where an arccosine of a value near 1 would lose digits. One degree
    // of latitude comes out at about 111,195 m.
    const double a = std::sin(halfDeltaPhi) * std::sin(halfDeltaPhi) +
                     std::cos(phi1) * std::cos(phi2) * std::sin(halfDeltaLambda) * std::sin(halfDeltaLambda);
    return 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a)) * kEarthRadiusMetres;
}

std::string Location::CellToken(double lat, double lon) {
    // The point first becomes a leaf cell, and parent climbs to the ancestor at kCellLevel, so
    // points within the same such cell share one token.
    return S2CellId(S2LatLng::FromDegrees(lat, lon)).parent(kCellLevel).ToToken();
}

// Looked up anew on each call; null means the engine has no DeviceSensors service, so callers test
// the result.
kiln::LocationService* Location::Service() const {
    auto* sensors = engine().FindService<kiln::DeviceSensors>();
    return sensors == nullptr ? nullptr : &sensors->location();
}

kiln::Compass* Location::DeviceCompass() const {
    auto* sensors = engine().FindService<kiln::DeviceSensors>();
    return sensors == nullptr ? nullptr : &sensors->compass();
}

}  // namespace wispdeck
