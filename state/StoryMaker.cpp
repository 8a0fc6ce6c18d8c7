/*
 * Computes where a traveller ends up on a spherical Earth after a given distance and bearing,
 * working in radians and returning degrees.
 */
#include "state/StoryMaker.h"

#include <cmath>

namespace wispdeck {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

StoryMaker::Coordinate StoryMaker::newLocation(int distance, double direction, double lat, double lon) {
    // The distance as an angle at the Earth's centre: 111 km gives about 0.0174 radians, so going
    // due north raises the latitude by about 0.997 degrees.
    const double delta = distance / kEarthRadiusKm;
    const double theta = direction * kRadiansPerDegree;
    const double phi1 = lat * kRadiansPerDegree;
    const double phi2 =
        std::asin(std::sin(phi1) * std::cos(delta) + std::cos(phi1) * std::sin(delta) * std::cos(theta));
    const double lambda2 =
        lon * kRadiansPerDegree + std::atan2(std::sin(theta) * std::sin(delta) * std::cos(phi1),
                                             std::cos(delta) - std::sin(phi1) * std::sin(phi2));
    return Coordinate{phi2 * kDegreesPerRadian, lambda2 * kDegreesPerRadian};
}

}  // namespace wispdeck
