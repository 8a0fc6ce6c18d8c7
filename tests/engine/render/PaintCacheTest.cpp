/*
 * Checks that drawing through a PaintCache gives exactly the pixels of drawing without one, and
 * that the cache keeps and drops entries when it should. Frame does most of the work: it paints a
 * draw over a fixed noisy backdrop, with or without a cache, and Differences counts the pixels
 * where two such results disagree. Calling Frame repeatedly with one cache takes a draw through
 * being noted, recorded and replayed, so most tests loop over three frames. The remaining checks
 * read entryCount, the draws the cache knows of, and recordedCount, those whose pixels it holds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/PaintCache.h"
#include "engine/render/Painter2D.h"
#include "engine/render/Texture2D.h"
#include "tests/support/KilnTest.h"

namespace kiln {
namespace {

// A backdrop whose every pixel differs from its neighbours, so a blend done twice or not at all shows.
PixelBuffer Backdrop(int width, int height) {
    PixelBuffer image(width, height);
    // The fixed seed makes each call give the same picture, so two results of Frame can differ
    // only through what was drawn. The arithmetic wraps at 32 bits, which is well defined for
    // unsigned values.
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            image.at(x, y) = state | 0xFF000000u;
        }
    }
    return image;
}

// The bounds come from `a`, so `b` must be at least as large.
int Differences(const PixelBuffer& a, const PixelBuffer& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.at(x, y) != b.at(x, y) ? 1 : 0;
        }
    }
    return count;
}

// Supplies textures with translucent texels, where blending a pixel twice or leaving it out
// changes the result, and the Frame helper that the comparisons run through.
class PaintCacheTest : public kiln::testing::KilnTest {
protected:
    // A round, soft-edged sprite: every alpha from clear to opaque.
    Ref<Texture2D> RoundTexture(int side, FilterMode filter) {
        std::vector<Color> texels;
        const float r = static_cast<float>(side) * 0.5f;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - r;
                const float dy = static_cast<float>(y) + 0.5f - r;
                // The edge fades over three texels: for side 20, alpha is 1 up to 7 texels from
                // the centre and 0 from 10 outwards; at 8.5 it is 0.5.
                const float a = std::clamp((r - std::sqrt(dx * dx + dy * dy)) / 3, 0.0f, 1.0f);
                texels.push_back({0.9f, static_cast<float>(y) / static_cast<float>(side), 0.2f, a});
            }
        }
        return MakeTexture(side, side, texels, filter);
    }

    // A 12 x 12 frame: a darker rim, a half-transparent band, a light centre.
    Ref<Texture2D> FrameTexture() {
        std::vector<Color> texels;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                // Distance in texels to the nearest edge: 0 is the outer ring, 1 and 2 the
                // translucent band, 3 to 5 the 6 x 6 centre. The tests cut slices 4 texels wide,
                // so a border slice holds all three kinds.
                const int rim = std::min(std::min(x, 11 - x), std::min(y, 11 - y));
                texels.push_back(rim == 0  ? Color{0.1f, 0.2f, 0.4f, 1}
                                 : rim < 3 ? Color{0.5f, 0.3f, 0.1f, 0.6f}
                                           : Color{0.9f, 0.9f, 1, 1});
            }
        }
        return MakeTexture(12, 12, texels, FilterMode::Bilinear);
    }

    // `texels` runs row by row and must hold width x height colours. Clamping keeps filtering at
    // one edge from mixing in texels of the opposite edge.
    Ref<Texture2D> MakeTexture(int width, int height, const std::vector<Color>& texels, FilterMode filter) {
        Ref<Texture2D> texture = engine().CreateAsset<Texture2D>(engine(), width, height);
        texture->SetFilterMode(filter);
        texture->SetWrapMode(TextureWrapMode::Clamp);
        texture->SetPixels(texels);
        texture->Apply();
        return texture;
    }

    // Draws `draw` over the backdrop with a painter on the cache, cut to each clip in turn.
    static PixelBuffer Frame(PaintCache* cache, const std::vector<RectInt>& clips,
                             const std::function<void(Painter2D&)>& draw) {
        PixelBuffer image = Backdrop(96, 80);
        Painter2D painter(image);
        // A null cache gives the reference picture. NextFrame is called once per picture, before
        // any drawing, so all the clips below belong to a single frame of the cache.
        if (cache != nullptr) {
            cache->NextFrame();
            painter.SetCache(cache);
        }
        for (const RectInt& clip : clips) {
            painter.SetClip(clip);
            draw(painter);
        }
        return image;
    }
};

// The first frame notes a draw, the second records and replays it, the third only replays: every one must
// give the bits a painter without a cache gives, whole or cut into pieces.
TEST_F(PaintCacheTest, KeptDrawsGiveTheBitsOfFreshOnes) {
    const Ref<Texture2D> round = RoundTexture(20, FilterMode::Bilinear);
    const Ref<Texture2D> pointRound = RoundTexture(20, FilterMode::Point);
    const Ref<Texture2D> frame = FrameTexture();
    const Rect all{0, 0, 1, 1};
    struct Case {
        const char* what;
        std::function<void(Painter2D&)> draw;
    };
    // The draws vary what a kept copy has to reproduce: fractional positions, filter, tint,
    // transform, part of the texture, and edges beyond the target.
    const std::vector<Case> cases = {
        {"upscaled, filtered",
         [&](Painter2D& p) {
             p.DrawTexture({}, Rect{3, 4, 50, 47}, *round, all, Color::White());
         }},
        {"at a fraction of a pixel",
         [&](Painter2D& p) {
             p.DrawTexture({}, Rect{3.3f, 4.7f, 31.4f, 29.1f}, *round, all, Color::White());
         }},
        {"at its own size",
         [&](Painter2D& p) {
             p.DrawTexture({}, Rect{30, 20, 20, 20}, *round, all, Color::White());
         }},
        {"shrunk, point-sampled",
         [&](Painter2D& p) {
             p.DrawTexture({}, Rect{10, 10, 13, 13}, *pointRound, all, Color::White());
         }},
        {"tinted half-transparent",
         [&](Painter2D& p) {
             p.DrawTexture({}, Rect{5, 5, 60, 40}, *round, all, Color{0.5f, 1, 0.25f, 0.6f});
         }},
        {"part of the texture, scaled transform",
         [&](Painter2D& p) {
             // The transform maps the 30 x 30 rectangle to 45 x 37.5 pixels starting at (7, 3), so
             // its last row ends halfway through a pixel.
             p.DrawTexture(PaintTransform{{1.5f, 0}, {0, 1.25f}, {7, 3}}, Rect{0, 0, 30, 30}, *round,
                           Rect{0.25f, 0, 0.5f, 1}, Color::White());
         }},
        {"nine-slice",
         [&](Painter2D& p) {
             p.DrawNineSlice({}, Rect{2, 3, 70, 50}, *frame, Rect{0, 0, 12, 12}, glm::vec4(4), glm::vec4(8),
                             Color::White());
         }},
        {"nine-slice tinted without its centre, at fractions",
         [&](Painter2D& p) {
             p.DrawNineSlice({}, Rect{2.5f, 3.25f, 61.3f, 40.6f}, *frame, Rect{0, 0, 12, 12}, glm::vec4(4),
                             glm::vec4(6.5f), Color{1, 0.5f, 0.5f, 0.8f}, false);
         }},
        {"nine-slice squeezed below its borders",
         [&](Painter2D& p) {
             // Borders of 8 on each side need 16 pixels, but only 9 x 7 are there, so they have to
             // shrink and no room is left for a centre.
             p.DrawNineSlice({}, Rect{20, 20, 9, 7}, *frame, Rect{0, 0, 12, 12}, glm::vec4(4), glm::vec4(8),
                             Color::White());
         }},
        {"reaching past the target",
         [&](Painter2D& p) {
             // Spans x from -20 to 50 and y from 50 to 110 on a 96 x 80 target, so it is cut at
             // the left and at y = 80.
             p.DrawTexture({}, Rect{-20, 50, 70, 60}, *round, all, Color::White());
         }},
    };
    // The whole target, then three pieces that tile it without overlap (30 + 66 = 96 across, 25 +
    // 55 = 80 up), then a small window. The window begins inside most draws and misses others,
    // such as the one starting at x = 30.
    const std::vector<std::vector<RectInt>> clipSets = {
        {{0, 0, 96, 80}},
        {{0, 0, 30, 80}, {30, 0, 66, 25}, {30, 25, 66, 55}},
        {{11, 9, 17, 23}},
    };
    for (const Case& c : cases) {
        for (const std::vector<RectInt>& clips : clipSets) {
            const PixelBuffer fresh = Frame(nullptr, clips, c.draw);
            // A new cache for each clip set, so that frame 1 really is the first sight of the draw
            // and the count below concerns it alone.
            PaintCache cache;
            for (int frameNumber = 1; frameNumber <= 3; ++frameNumber) {
                EXPECT_EQ(Differences(Frame(&cache, clips, c.draw), fresh), 0)
                    << c.what << ", frame " << frameNumber << ", " << clips.size() << " clips";
            }
            // Checked for the uncut target only. A count of 1 also shows that a nine-slice is kept
            // as one record, not as one for each part.
            if (&clips == &clipSets.front()) {
                EXPECT_EQ(cache.recordedCount(), 1u) << c.what;
            }
        }
    }
}

// Nine-slices at awkward fractions replay the bits a fresh draw gives.
TEST_F(PaintCacheTest, NineSlicesAtAnyFractionReplayTheirFreshBits) {
    const Ref<Texture2D> frame = FrameTexture();
    std::uint32_t state = 7;
    auto next = [&](float lo, float hi) {
        // The top 24 bits of the state, divided by 2^24, give a fraction from 0 up to 1; 24 bits
        // fit a float exactly, so nothing is lost in the conversion.
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 300; ++i) {
        // Braced lists are evaluated left to right, unlike function arguments, so the numbers are
        // drawn in a fixed order and a reported case number means the same slice on each run.
        const Rect local{next(-3, 20), next(-3, 20), next(1, 70), next(1, 55)};
        const glm::vec4 border{next(0, 12), next(0, 12), next(0, 12), next(0, 12)};
        // With scales up to 1.5, a slice 70 wide can reach 105 pixels and run off the target,
        // while borders of up to 12 can exceed a slice only 1 wide.
        const PaintTransform toTarget{{next(0.5f, 1.5f), 0}, {0, next(0.5f, 1.5f)}, {next(0, 9), next(0, 9)}};
        auto draw = [&](Painter2D& p) {
            p.DrawNineSlice(toTarget, local, *frame, Rect{0, 0, 12, 12}, glm::vec4(4), border,
                            Color{1, 1, 1, 0.9f});
        };
        const PixelBuffer fresh = Frame(nullptr, {{0, 0, 96, 80}}, draw);
        PaintCache cache;
        for (int frameNumber = 1; frameNumber <= 3; ++frameNumber) {
            // ASSERT rather than EXPECT: the first bad case ends the test instead of letting up to
            // 300 report.
            ASSERT_EQ(Differences(Frame(&cache, {{0, 0, 96, 80}}, draw), fresh), 0)
                << "case " << i << ", frame " << frameNumber;
        }
    }
}

// Here rounding puts the right edge of the middle column just past a pixel centre and the left edge of the
// right column on it: both parts draw column 38, so the translucent slice blends twice there and cannot be
// kept as one sample a pixel.
TEST_F(PaintCacheTest, ASliceWhosePartsShareAPixelIsDrawnAfresh) {
    const Ref<Texture2D> frame = FrameTexture();
    const PaintTransform toTarget{{0.57657057f, 0}, {0, 1}, {8.37898922f, 4}};
    auto draw = [&](Painter2D& p) {
        // The right column starts at 10.4082451 + 52.3793831 - 10.5459557 = 52.2416725, which the
        // transform takes to about 38.5, the centre of pixel column 38. The digits matter:
        // rounding them would move the edge off the centre and the test would no longer meet the
        // shared column.
        p.DrawNineSlice(toTarget, Rect{10.4082451f, 0, 52.3793831f, 60}, *frame, Rect{0, 0, 12, 12},
                        glm::vec4(4), glm::vec4(5.08828163f, 6, 10.5459557f, 6), Color{1, 1, 1, 0.9f});
    };
    const PixelBuffer fresh = Frame(nullptr, {{0, 0, 96, 80}}, draw);
    PaintCache cache;
    for (int frameNumber = 1; frameNumber <= 3; ++frameNumber) {
        EXPECT_EQ(Differences(Frame(&cache, {{0, 0, 96, 80}}, draw), fresh), 0) << "frame " << frameNumber;
    }
    // The whole slice was refused; its parts, drawn one by one, are kept one by one.
    EXPECT_EQ(cache.recordedCount() + 1, cache.entryCount());
}

TEST_F(PaintCacheTest, ADrawIsKeptTheSecondTimeAndDroppedWhenAFrameLeavesItOut) {
    const Ref<Texture2D> round = RoundTexture(20, FilterMode::Bilinear);
    PaintCache cache;
    auto draw = [&](Painter2D& p) {
        p.DrawTexture({}, Rect{0, 0, 50, 50}, *round, {0, 0, 1, 1}, Color::White());
    };
    // Once seen, the draw is only noted: an entry without pixels. The second frame records it, so
    // a draw that appears a single time never costs a recording.
    Frame(&cache, {{0, 0, 96, 80}}, draw);
    EXPECT_EQ(cache.entryCount(), 1u);
    EXPECT_EQ(cache.recordedCount(), 0u);
    Frame(&cache, {{0, 0, 96, 80}}, draw);
    EXPECT_EQ(cache.recordedCount(), 1u);
    // Two empty frames are needed: Frame calls NextFrame before drawing, so the cache can learn
    // that the first one left the draw out only when the second begins.
    Frame(&cache, {{0, 0, 96, 80}}, [](Painter2D&) {});
    Frame(&cache, {{0, 0, 96, 80}}, [](Painter2D&) {});
    EXPECT_EQ(cache.entryCount(), 0u);
}

// Whatever the texture, its content or the piece of it drawn, the next frame shows what is there now.
TEST_F(PaintCacheTest, AChangedTextureOrRegionIsDrawnAfresh) {
    const Ref<Texture2D> texture = RoundTexture(20, FilterMode::Bilinear);
    Rect uv{0, 0, 1, 1};
    // Captures the texture and `uv` by reference, so the same lambda draws whatever the changes
    // below have made of them.
    auto draw = [&](Painter2D& p) { p.DrawTexture({}, Rect{4, 4, 60, 60}, *texture, uv, Color::White()); };
    PaintCache cache;
    // Brings the draw to the replayed state, so that the first change meets kept pixels that are
    // now out of date.
    for (int i = 0; i < 3; ++i) {
        Frame(&cache, {{0, 0, 96, 80}}, draw);
    }
    // The changes add up, each applied on top of those before. The texture object stays the same
    // throughout, so its identity alone cannot tell the cache that something changed.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"new texels",
         [&] {
             // 400 texels fill the 20 x 20 texture, and the 40 further down fill it at 8 x 5. The
             // odd texel in each keeps the picture from being one flat colour.
             std::vector<Color> texels(400, Color{0.2f, 0.8f, 0.4f, 0.7f});
             texels[37] = Color::Red();
             texture->SetPixels(texels);
             texture->Apply();
         }},
        {"new size",
         [&] {
             texture->Reinitialize(8, 5);
             std::vector<Color> texels(40, Color{0.7f, 0.1f, 0.9f, 1});
             texels[3] = Color{0, 0, 0, 0.5f};
             texture->SetPixels(texels);
             texture->Apply();
         }},
        {"another region",
         [&] {
             uv = Rect{0.5f, 0, 0.5f, 1};
         }},
        {"another filter", [&] { texture->SetFilterMode(FilterMode::Point); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        const PixelBuffer fresh = Frame(nullptr, {{0, 0, 96, 80}}, draw);
        // Frame 0 matters most, as it must not replay the old pixels. The other two record the new
        // draw and leave it kept for the next change.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Differences(Frame(&cache, {{0, 0, 96, 80}}, draw), fresh), 0)
                << what << ", frame " << i;
        }
    }
}

TEST_F(PaintCacheTest, DrawsLargerThanTheLimitAreNotKept) {
    const Ref<Texture2D> round = RoundTexture(20, FilterMode::Bilinear);
    // Frame's target is only 96 x 80, so this test sets up its own and repeats the same order of
    // calls: NextFrame, then SetCache, then the draw. The blends pile up on one image, which does
    // no harm as only the count is checked.
    PixelBuffer image(600, 600, 0xFF000000u);
    PaintCache cache;
    for (int i = 0; i < 3; ++i) {
        cache.NextFrame();
        Painter2D painter(image);
        painter.SetCache(&cache);
        painter.DrawTexture({}, Rect{0, 0, 600, 600}, *round, {0, 0, 1, 1}, Color::White());
    }
    // Three frames would have been enough to record a smaller draw, so zero here comes from the
    // 600 x 600 size.
    EXPECT_EQ(cache.recordedCount(), 0u);
}

}  // namespace
}  // namespace kiln
