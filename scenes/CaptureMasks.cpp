#include "scenes/CaptureMasks.h"

#include <cstdint>

#include "engine/core/LayerTable.h"
#include "evidence/EvidenceCapture.h"

namespace wispdeck {

void SetCaptureMasks(EvidenceCapture& capture, const kiln::LayerTable& layers) {
    const std::uint32_t photoOnly = layers.GetMask({"PhotoOnly"});
    const std::uint32_t everything = ~0u;
    capture.mainSettings = everything & ~photoOnly;
    capture.photoSettings = everything;
    capture.videoSettings = everything;
    // The detection camera sees only what is drawn for it, on its black background.
    capture.photoDetectionSettings = photoOnly;
    capture.videoDetectionSettings = photoOnly;
    capture.liveCameraSettings = capture.mainSettings;
}

}  // namespace wispdeck
