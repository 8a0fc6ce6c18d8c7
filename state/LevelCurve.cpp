/*
 * Subtracts growing spans until the rest fits: 260 gives level 3, 10 of 200.
 */
#include "state/LevelCurve.h"

namespace wispdeck {

LevelCurve::Position LevelCurve::Of(int experience) {
    Position at;
    at.within = experience;
    while (at.within >= at.span) {
        at.within -= at.span;
        ++at.level;
        at.span += 50;
    }
    return at;
}

}  // namespace wispdeck
