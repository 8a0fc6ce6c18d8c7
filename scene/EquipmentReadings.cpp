#include "scene/Equipment.h"

// What each kind of equipment reads from the ghost and shows.

namespace wispdeck {

void Equipment::UpdateLighterFlame() {}

void Equipment::UpdateClipboardBoo() {}

void Equipment::UpdateClipboardInk() {}

void Equipment::UpdateLiveCameraFeeds() {}

void Equipment::RunTenSecondChecks() {}

void Equipment::UpdateSoundOcclusion() {}

void Equipment::UpdateUvBeam() {}

void Equipment::ScanForMotion() {}

void Equipment::UpdateDowsing() {}

void Equipment::UpdateCompassNeedle() {}

void Equipment::UpdateCandleFlame() {}

void Equipment::UpdateEmfReader() {}

void Equipment::SetEMFLights() {}

void Equipment::PrepareLiveCamera() {}

void Equipment::ReleaseReadings() {}

}  // namespace wispdeck
