#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace wispdeck {

// A developer prototype for ghost backstories from the open map data around a point. For now only the
// box's geometry; the map query and the picks grow here.
class StoryMaker : public kiln::Component {
public:
    static constexpr double kEarthRadiusKm = 6378.1;

    struct Coordinate {
        double lat = 0;
        double lon = 0;
    };

    struct NotableFeatures {
        int id = 0;
        std::string type;
        int population = 0;
        std::string tags;
        std::string activity;
        std::string name;
        std::string wikidata;
    };

    Coordinate northCoord;
    Coordinate eastCoord;
    Coordinate southCoord;
    Coordinate westCoord;
    std::vector<NotableFeatures> features;

    // The point `distance` km from (lat, lon) along the initial bearing `direction` (degrees); the
    // longitude is left as it comes out, not wrapped into [-180, 180].
    static Coordinate newLocation(int distance, double direction, double lat, double lon);
};

}  // namespace wispdeck
