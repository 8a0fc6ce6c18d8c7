#pragma once

#include "engine/core/Component.h"

namespace wispdeck {

// Marks an orb of the ghost's own clouds; it carries nothing and does nothing.
class GhostOrbLive : public kiln::Component {};

}  // namespace wispdeck
