#pragma once

#include "engine/core/Component.h"

namespace wispdeck {

// A ghost area over the graph. For now only its place in the scene; the area grows here.
class GhostInteraction : public kiln::Component {};

}  // namespace wispdeck
