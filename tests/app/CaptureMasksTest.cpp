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

TEST_F(CaptureMasksTest, OnlyTheCaptureCamerasDrawPhotoOnlyEvidence) {
    GameLayers::Register(engine());
    kiln::GameObject& object = engine().CreateObject("Capture");
    EvidenceCapture& capture = object.AddComponent<EvidenceCapture>();
    SetCaptureMasks(capture, engine().layers());

    const std::uint32_t photoOnly = 1u << GameLayers::kPhotoOnly;
    const std::uint32_t seen = (1u << kiln::LayerTable::kDefault) | (1u << GameLayers::kARMesh) |
                               (1u << GameLayers::kToolDesk) | (1u << GameLayers::kEquipment) |
                               (1u << GameLayers::kGhostEntity);
    struct Case {
        const char* name;
        std::uint32_t mask;
        bool drawsPhotoOnly;
        bool drawsTheRoom;
    };
    const Case cases[] = {
        {"mainSettings", capture.mainSettings, false, true},
        {"liveCameraSettings", capture.liveCameraSettings, false, true},
        {"photoSettings", capture.photoSettings, true, true},
        {"videoSettings", capture.videoSettings, true, true},
        {"photoDetectionSettings", capture.photoDetectionSettings, true, false},
        {"videoDetectionSettings", capture.videoDetectionSettings, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((c.mask & photoOnly) != 0, c.drawsPhotoOnly) << c.name;
        EXPECT_EQ((c.mask & seen) == seen, c.drawsTheRoom) << c.name;
        if (!c.drawsTheRoom) {
            EXPECT_EQ(c.mask & seen, 0u) << c.name;
        }
    }
}

}  // namespace
}  // namespace wispdeck
