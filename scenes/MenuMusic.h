#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace wispdeck {

// The menu's music: a slow, uneasy drone of a minor chord that breathes in and out, made once at start-up
// so no recording needs to ship. It loops seamlessly: every partial fits a whole number of cycles.
kiln::Ref<kiln::AudioClip> MakeMenuMusic(kiln::Engine& engine);

}  // namespace wispdeck
