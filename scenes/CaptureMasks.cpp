#include "scenes/CaptureMasks.h"

#include <cstdint>

#include "engine/core/LayerTable.h"
#include "evidence/EvidenceCapture.h"

namespace wispdeck {

void SetCaptureMasks(EvidenceCapture& capture, const kiln::LayerTable& layers) {
    const std::uint32_t photoOnly = layers.GetMask({"PhotoOnly"});
    const std::uint32_t detection = layers.GetMask({"Detection"});
    const std::uint32_t everything = ~detection;
    capture.mainSettings = everything & ~photoOnly;
    capture.photoSettings = everything;
    capture.videoSettings = everything;
    // The detection camera sees only the key-colour stand-ins, on its black background, hidden where the
    // scanned room stands in front of them.
    capture.photoDetectionSettings = detection | layers.GetMask({"ARMesh"});
    capture.videoDetectionSettings = capture.photoDetectionSettings;
    capture.liveCameraSettings = capture.mainSettings;
}

}  // namespace wispdeck
