/*
 * Logs at quit how many updates the component has counted.
 */
#include "scenes/FrameCounter.h"

#include "engine/core/Log.h"

namespace wispdeck {

void FrameCounter::OnApplicationQuit() {
    log().Info("FrameCounter: {} updates", updates_);
}

}  // namespace wispdeck
