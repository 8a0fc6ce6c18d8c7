#pragma once

#include <string_view>

namespace kiln {
class Engine;
}

namespace wispdeck {

// The stand a live camera or a UV light is mounted on.
namespace TripodTemplates {

inline constexpr std::string_view kTripod = "Equipment/tripod";
// The stand's object. Not "tripod": the phone's mount button goes by that name, and the tutorial's cursor
// finds it by name.
inline constexpr std::string_view kObjectName = "TripodStand";
// One unit of the legs' frame in metres. The stand gives a leg five units of length for each metre of
// floor below its top and leans it out further the shorter it gets; at this unit the feet meet the floor
// within about three centimetres anywhere from half a metre to two.
inline constexpr float kLegUnit = 0.205f;

}  // namespace TripodTemplates

void RegisterTripodTemplate(kiln::Engine& engine);

}  // namespace wispdeck
