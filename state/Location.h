#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace kiln {
class Compass;
class LocationService;
}  // namespace kiln

namespace wispdeck {

class Controller;

// The player's place: the map cell's token, the headings taken when the desk was placed, and the way from
// latitude and longitude to scene positions around the desk. It lives on the game manager.
class Location : public kiln::Component {
public:
    static constexpr int kCellLevel = 17;
    static constexpr double kEarthRadiusMetres = 6371000.0;
    // Checks of the starting service, one second apart, before it counts as timed out.
    static constexpr int kStartChecks = 20;

    std::string token = "NONE";
    float trueNorthDirection = 0;
    float cameraDirection = 0;
    kiln::Ref<Controller> controlScript;

    void Start() override;

    bool IsLocationPermissionGranted() const;
    void SetHeading();
    void SpawnMappingSystem();
    glm::vec3 PositionFromCoordinate(double lat, double lon) const;

    static double CalculateBearing(double lat1, double lon1, double lat2, double lon2);
    static double GetDistanceInMeters(double lat1, double lon1, double lat2, double lon2);
    // The token of the level-17 cell that holds this point.
    static std::string CellToken(double lat, double lon);

private:
    kiln::Routine StartLocationService();
    kiln::LocationService* Service() const;
    kiln::Compass* DeviceCompass() const;
};

}  // namespace wispdeck
