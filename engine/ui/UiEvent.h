#pragma once

#include "engine/core/Event.h"

namespace kiln::ui {

// The UI's events (a button's click, a slider's value) are the engine's own.
template <class... Args>
using UiEvent = kiln::Event<Args...>;

}  // namespace kiln::ui
