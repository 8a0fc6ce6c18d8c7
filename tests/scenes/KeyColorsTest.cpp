/*
 * Checks that the key colours can be told apart by distance and that an evidence capture receives
 * them as flat materials. The first test reads the colour table alone; the second registers the
 * colours with an engine, hands them to a capture and looks them up by kind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Resources.h"
#include "evidence/EvidenceCapture.h"
#include "scenes/KeyColors.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

class KeyColorsTest : public kiln::testing::KilnTest {};

// The detection match counts a pixel for every kind within 0.01 of it: two kinds must never be near
// enough for one key to count as the other, and black is the background.
TEST_F(KeyColorsTest, KindsAreDistinctAndNeverBlack) {
    for (std::size_t i = 0; i < KeyColors::kTable.size(); ++i) {
        const KeyColors::Entry& a = KeyColors::kTable[i];
        EXPECT_GT(a.r + a.g + a.b, 0) << a.kind;
        for (std::size_t j = i + 1; j < KeyColors::kTable.size(); ++j) {
            const KeyColors::Entry& b = KeyColors::kTable[j];
            // Channels are scaled from 0..255 to 0..1 to compare with the 0.05 limit, five times
            // the match tolerance. Two keys that differ in one channel need 13 steps (0.051); 12
            // (0.047) are too few.
            const float dr = (a.r - b.r) / 255.0f;
            const float dg = (a.g - b.g) / 255.0f;
            const float db = (a.b - b.b) / 255.0f;
            EXPECT_GE(std::sqrt(dr * dr + dg * dg + db * db), 0.05f) << a.kind << " / " << b.kind;
            EXPECT_NE(a.kind, b.kind);
        }
    }
}

TEST_F(KeyColorsTest, TheCaptureGetsOneFlatMaterialAKind) {
    engine().Install(std::make_unique<kiln::Resources>(engine()));
    KeyColors::Register(engine());
    EvidenceCapture& capture = engine().CreateObject("Capture").AddComponent<EvidenceCapture>();
    KeyColors::GiveCapture(capture, engine());
    ASSERT_TRUE(capture.ghostheadMat);
    ASSERT_TRUE(capture.thrownMat);
    EXPECT_EQ(capture.ghostheadMat->shader(), kiln::ShaderKind::FlatColor);
    const kiln::Color head = capture.ghostheadMat->color();
    EXPECT_EQ(head.r, 1.0f);
    EXPECT_EQ(head.g, 128 / 255.0f);
    EXPECT_EQ(head.b, 0.0f);
    // The lookup must give the very material the capture holds, not an equal second one.
    EXPECT_EQ(capture.handprintMat, KeyColors::Material(engine(), "handprint"));

    ExpectLog(kiln::LogKind::Error, "no key colour for 'ghost'");
    // An unknown kind is logged as an error and gives an empty reference, so callers can test the
    // result.
    EXPECT_FALSE(KeyColors::Material(engine(), "ghost"));
}

}  // namespace
}  // namespace wispdeck
