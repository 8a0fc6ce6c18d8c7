#pragma once

#include "engine/core/Component.h"

namespace wispdeck {

// The live ghost. For now only its place in the scene; the ghost grows here.
class GhostEntity : public kiln::Component {};

}  // namespace wispdeck
