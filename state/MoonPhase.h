#pragma once

#include <chrono>

#include "engine/core/Component.h"

namespace wispdeck {

// A moon value between 0 and 1 for a date, from mean astronomical elements; the ghost grows bolder
// with it. Keeps no state.
class MoonPhase : public kiln::Component {
public:
    // |cos| of the Moon's elongation angle from its mean elements, in [0, 1].
    static double GetPhase(std::chrono::sys_seconds date);
    // The Julian Day (Gregorian calendar) of the date; fractions of a second are not used.
    static double GetJulianDate(std::chrono::sys_seconds date);
};

}  // namespace wispdeck
