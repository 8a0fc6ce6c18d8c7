#pragma once

#include "engine/render/Sprite.h"

namespace kiln::ui {

// Images draw the rendering module's sprites: a texture region with a pivot and the borders a sliced
// image keeps unstretched.
using Sprite = kiln::Sprite;

}  // namespace kiln::ui
