/*
 * Checks the layer masks that SetCaptureMasks gives the six passes of an EvidenceCapture, on an
 * engine whose layers GameLayers has registered. A mask holds one bit per layer number, and each
 * table row says which groups of bits its pass must have or lack.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Engine.h"
#include "evidence/EvidenceCapture.h"
#include "scenes/CaptureMasks.h"
#include "scenes/GameLayers.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

class CaptureMasksTest : public kiln::testing::KilnTest {};

TEST_F(CaptureMasksTest, EachPassDrawsItsOwnEvidenceLayers) {
    GameLayers::Register(engine());
    kiln::GameObject& object = engine().CreateObject("Capture");
    EvidenceCapture& capture = object.AddComponent<EvidenceCapture>();
    SetCaptureMasks(capture, engine().layers());

    const std::uint32_t photoOnly = 1u << GameLayers::kPhotoOnly;
    const std::uint32_t detection = 1u << GameLayers::kDetection;
    const std::uint32_t mesh = 1u << GameLayers::kARMesh;
    const std::uint32_t seen = (1u << kiln::LayerTable::kDefault) | (1u << GameLayers::kToolDesk) |
                               (1u << GameLayers::kEquipment) | (1u << GameLayers::kGhostEntity);
    struct Case {
        const char* name;
        std::uint32_t mask;
        bool drawsPhotoOnly;
        bool drawsDetection;
        bool drawsTheRoom;
    };
    // The photo-only layer belongs to the photo and video passes, the detection layer to their two
    // detection passes; the main and live camera passes draw neither.
    const Case cases[] = {
        {"mainSettings", capture.mainSettings, false, false, true},
        {"liveCameraSettings", capture.liveCameraSettings, false, false, true},
        {"photoSettings", capture.photoSettings, true, false, true},
        {"videoSettings", capture.videoSettings, true, false, true},
        {"photoDetectionSettings", capture.photoDetectionSettings, false, true, false},
        {"videoDetectionSettings", capture.videoDetectionSettings, false, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((c.mask & photoOnly) != 0, c.drawsPhotoOnly) << c.name;
        EXPECT_EQ((c.mask & detection) != 0, c.drawsDetection) << c.name;
        // The scanned mesh hides what stands behind it in every pass.
        EXPECT_NE(c.mask & mesh, 0u) << c.name;
        EXPECT_EQ((c.mask & seen) == seen, c.drawsTheRoom) << c.name;
        // Failing the equality above only proves that one of the four room bits is missing. A
        // detection mask that still held three of them would pass it, so here the overlap must be
        // zero.
        if (!c.drawsTheRoom) {
            EXPECT_EQ(c.mask & seen, 0u) << c.name;
        }
    }
}

}  // namespace
}  // namespace wispdeck
