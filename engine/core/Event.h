#pragma once

#include "engine/core/Listeners.h"

namespace kiln {

// An event a component raises (a button's click, an AR camera frame): listeners it calls on its own
// behalf, through Invoke(*this, ...).
template <class... Args>
using Event = Listeners<Args...>;

}  // namespace kiln
