/*
 * Checks that the picture the interface draws matches, pixel for pixel, what Painter2D gives when
 * the same graphics are drawn whole. A block builds a canvas through Scene(), adds graphics over
 * the shared backdrop and hands ExpectPainterPicture a lambda that paints them by hand in the same
 * order. That call paints the backdrop itself, compares three frames and then turns the canvases
 * off, so no block shows in the next one's picture. The rectangles in a lambda must be kept equal
 * to those of its scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Painter2D.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiTest.h"

namespace kiln::ui::testing {
namespace {

constexpr int kSide = 300;

// Every pixel different from its neighbours, so a blend skipped, doubled or done over the wrong pixel shows.
void Noise(PixelBuffer& image) {
    // The seed is fixed, so images of the same size get the same pixels; the expected picture and
    // the screen start equal because of it.
    std::uint32_t state = 99;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            image.at(x, y) = state | 0xFF000000u;
        }
    }
}

// The interface skips what opaque graphics hide and replays kept sprites cut to what is left; the picture
// must be the one a painter gives drawing every graphic whole, in order, frame after frame.
class OcclusionTest : public UiTest {
protected:
    OcclusionTest() {
        SetScreen(kSide, kSide);
        std::vector<Color> frame;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                // Distance in texels to the nearest edge, from 0 to 5. Values 0 to 2 are dark, so
                // the 4-texel border given to MakeSprite holds three dark texels and a light one,
                // and the stretched middle is light throughout.
                const int rim = std::min(std::min(x, 11 - x), std::min(y, 11 - y));
                frame.push_back(rim < 3 ? Color{0.2f, 0.3f, 0.5f, 1} : Color{0.95f, 0.9f, 1, 1});
            }
        }
        std::vector<Color> round;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Alpha falls from 1 to 0 as d goes from 7 to 8. In a corner d is about 10.6,
                // which clamps to 0; at the middle of an edge, as at (0, 7), d is about 7.52 and
                // alpha about 0.48.
                const float d = std::hypot(static_cast<float>(x) - 7.5f, static_cast<float>(y) - 7.5f);
                round.push_back({0.8f, 0.4f, 0.1f, std::clamp(8 - d, 0.0f, 1.0f)});
            }
        }
        panel_ = MakeSprite(12, frame, glm::vec4(4));
        round_ = MakeSprite(16, round, glm::vec4(0));
    }

    // The texels come row by row, side * side of them. Clamped wrapping keeps samples at one edge
    // from reaching across to the opposite one.
    Ref<Sprite> MakeSprite(int side, const std::vector<Color>& texels, glm::vec4 border) {
        Ref<Texture2D> texture = engine().CreateAsset<Texture2D>(engine(), side, side);
        texture->SetWrapMode(TextureWrapMode::Clamp);
        texture->SetPixels(texels);
        texture->Apply();
        const auto s = static_cast<float>(side);
        return engine().CreateAsset<Sprite>(Ref<Texture>(texture), Rect{0, 0, s, s}, glm::vec2(0.5f), 100.0f,
                                            border);
    }

    // A full-screen canvas with the sliced backdrop every case covers.
    Transform& Scene() {
        Canvas& canvas = MakeCanvas("Case");
        // Remembered for ExpectPainterPicture to turn off; a canvas left on would be drawn into
        // the next block's picture.
        canvases_.push_back(&canvas.gameObject());
        auto& backdrop = Make<Image>("Backdrop", canvas.transform(), {10, 10}, {280, 280});
        backdrop.SetSprite(panel_);
        backdrop.SetType(ImageType::Sliced);
        return canvas.transform();
    }

    // Three frames over fresh noise, each against the painter's picture.
    void ExpectPainterPicture(const char* what, const std::function<void(Painter2D&)>& reference) {
        PixelBuffer expected(kSide, kSide);
        Noise(expected);
        Painter2D painter(expected);
        painter.DrawNineSlice(PaintTransform::Translation({10, 10}), Rect{0, 0, 280, 280}, *panel_->texture(),
                              panel_->rect(), panel_->border(), panel_->border(), Color::White());
        reference(painter);
        for (int frame = 0; frame < 3; ++frame) {
            // The noise wipes the previous frame, so a pixel wrongly skipped shows noise and not
            // the right colour left over from before.
            Noise(screen());
            Draw();
            int different = 0;
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    different += screen().at(x, y) != expected.at(x, y) ? 1 : 0;
                }
            }
            EXPECT_EQ(different, 0) << what << ", frame " << frame;
        }
        for (GameObject* canvas : canvases_) {
            canvas->SetActive(false);
        }
    }

    static void Fill(Painter2D& painter, glm::vec2 corner, glm::vec2 size, Color color) {
        painter.FillQuad(PaintTransform::Translation(corner), Rect{0, 0, size.x, size.y}, color);
    }

    Ref<Sprite> panel_;
    Ref<Sprite> round_;
    std::vector<GameObject*> canvases_;
};

TEST_F(OcclusionTest, WhatOpaqueGraphicsHideIsSkippedAndNothingElse) {
    const Color blue{0.1f, 0.2f, 0.9f, 1};
    const Color green{0.2f, 0.8f, 0.3f, 1};
    {
        // Partly over the backdrop, partly off it and off the screen.
        Transform& root = Scene();
        // The cover spans x 200 to 350: it hides the backdrop up to 290, lies on noise up to 300,
        // and the rest is off the screen.
        Make<Image>("Cover", root, {200, 150}, {150, 100}).SetColor(blue);
        ExpectPainterPicture("partly covered", [&](Painter2D& p) { Fill(p, {200, 150}, {150, 100}, blue); });
    }
    {
        Transform& root = Scene();
        // Blending at 0.5 needs the backdrop's colour beneath, so the glass must not count as a
        // cover.
        Make<Image>("Glass", root, {40, 40}, {200, 200}).SetColor({0.1f, 0.2f, 0.9f, 0.5f});
        ExpectPainterPicture("half-transparent on top", [&](Painter2D& p) {
            Fill(p, {40, 40}, {200, 200}, {0.1f, 0.2f, 0.9f, 0.5f});
        });
    }
    {
        Transform& root = Scene();
        GameObject& faded = MakeRect("Faded", root, {0, 0}, {300, 300});
        // Blue has alpha 1 and the group brings it to 1 * 0.6. Judged by its own colour alone, the
        // cover would wrongly drop the backdrop under it.
        faded.AddComponent<CanvasGroup>().SetAlpha(0.6f);
        Make<Image>("Cover", faded.transform(), {30, 60}, {200, 180}).SetColor(blue);
        ExpectPainterPicture("opaque colour under a group's alpha", [&](Painter2D& p) {
            Fill(p, {30, 60}, {200, 180}, {blue.r, blue.g, blue.b, 0.6f});
        });
    }
    {
        // Opaque in its middle only: it hides nothing.
        Transform& root = Scene();
        Make<Image>("Badge", root, {20, 20}, {250, 250}).SetSprite(round_);
        ExpectPainterPicture("a sprite with clear texels on top", [&](Painter2D& p) {
            p.DrawTexture(PaintTransform::Translation({20, 20}), Rect{0, 0, 250, 250}, *round_->texture(),
                          round_->uvRect(), Color::White());
        });
    }
    {
        // The mask cuts the cover, so only the part inside it hides the backdrop; a kept sprite is cut too.
        Transform& root = Scene();
        GameObject& window = MakeRect("Window", root, {50, 50}, {140, 120});
        window.AddComponent<Mask>();
        // The window spans x 50 to 190 and y 50 to 170. The cover starts at (50 - 30, 50 + 20) =
        // (20, 70), so the mask leaves it y 70 to 170, and the backdrop must still show in the
        // strip from 50 to 70.
        Make<Image>("Cover", window.transform(), {-30, 20}, {250, 250}).SetColor(green);
        Make<Image>("Badge", window.transform(), {100, -20}, {80, 80}).SetSprite(round_);
        ExpectPainterPicture("a masked cover and a masked sprite", [&](Painter2D& p) {
            p.SetClip({50, 50, 140, 120});
            Fill(p, {20, 70}, {250, 250}, green);
            p.DrawTexture(PaintTransform::Translation({150, 30}), Rect{0, 0, 80, 80}, *round_->texture(),
                          round_->uvRect(), Color::White());
            p.ResetClip();
        });
    }
    {
        // Covers that overlap each other and leave gaps, with kept sprites between and over them.
        Transform& root = Scene();
        Make<Image>("Left", root, {15, 15}, {130, 270}).SetColor(blue);
        // The badge spans 100 to 190 on both axes, above Left and below Right. Right hides it
        // where x is at least 140 and y is below 170, so an L-shaped rest has to be drawn.
        Make<Image>("Badge", root, {100, 100}, {90, 90}).SetSprite(round_);
        Make<Image>("Right", root, {140, 30}, {140, 140}).SetColor(green);
        auto& slice = Make<Image>("Slice", root, {120, 200}, {160, 60});
        slice.SetSprite(panel_);
        slice.SetType(ImageType::Sliced);
        ExpectPainterPicture("overlapping covers", [&](Painter2D& p) {
            Fill(p, {15, 15}, {130, 270}, blue);
            p.DrawTexture(PaintTransform::Translation({100, 100}), Rect{0, 0, 90, 90}, *round_->texture(),
                          round_->uvRect(), Color::White());
            Fill(p, {140, 30}, {140, 140}, green);
            p.DrawNineSlice(PaintTransform::Translation({120, 200}), Rect{0, 0, 160, 60}, *panel_->texture(),
                            panel_->rect(), panel_->border(), panel_->border(), Color::White());
        });
    }
}

}  // namespace
}  // namespace kiln::ui::testing
