/*
 * Times the user interface from whole screens down to single painter calls. The screen benchmarks
 * build a widget tree through Place and Label under a canvas, let the UiSystem lay it out, and
 * have it draw into a PixelBuffer in memory. The painter benchmarks skip the widgets and call
 * Painter2D directly on such a buffer, so their cost per pixel can be set against the time of a
 * full screen. MakeSprite supplies the pictures for both, computed in code, so no image files are
 * needed. Set-up and warm-up stand before each timed loop and are not measured.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Painter2D.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using kiln::Color;
using kiln::GameObject;
using kiln::RectTransform;
using kiln::Ref;

// A UI object with its lower-left corner at `corner` in the parent's rectangle.
GameObject& Place(kiln::Engine& engine, const char* name, kiln::Transform& parent, glm::vec2 corner,
                  glm::vec2 size) {
    GameObject& object = engine.CreateUiObject(name);
    object.transform().SetParent(&parent, false);
    // The cast is to a reference, so an object without a RectTransform ends in std::bad_cast
    // instead of a null pointer.
    auto& rect = dynamic_cast<RectTransform&>(object.transform());
    // Both anchors and the pivot sit at the parent's lower-left corner, so the size delta is the
    // full size and the anchored position is the corner itself. For example, corner {900, 110}
    // with size {80, 40} covers x 900 to 980 and y 110 to 150.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(corner);
    return object;
}

// Computes a square sprite texel by texel: a shaded disc with a soft edge when `round` is set,
// otherwise a light panel with a darker rim. `border` is the width kept on each of the four sides
// for sliced drawing.
Ref<kiln::Sprite> MakeSprite(kiln::Engine& engine, int side, float border, bool round) {
    std::vector<Color> texels;
    const float r = static_cast<float>(side) * 0.5f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Offsets are measured from the texel's centre to the middle of the sprite. With side
            // 100, r is 50 and column 0 gives -49.5.
            const float dx = static_cast<float>(x) + 0.5f - r;
            const float dy = static_cast<float>(y) + 0.5f - r;
            if (round) {
                // Alpha falls from 1 to 0 over the last texel of the radius, which smooths the
                // disc's edge. With r = 50, a distance of 49.6 gives 0.4, while a corner at about
                // 70 gives -20 and is clamped to 0.
                const float a = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                texels.push_back({0.9f, 0.6f + 0.3f * dy / r, 0.2f, a});
            } else {
                // The distance to the nearest edge decides the rim: with side 32, rows and columns
                // 0 to 2 and 29 to 31 are dark. The panels are made with a border of 8, so this
                // rim lies wholly within the border and is not part of the stretched middle.
                const bool rim = std::min(std::min(x, side - 1 - x), std::min(y, side - 1 - y)) < 3;
                texels.push_back(rim ? Color{0.2f, 0.3f, 0.5f, 1} : Color{0.95f, 0.95f, 1, 1});
            }
        }
    }
    Ref<kiln::Texture2D> texture = engine.CreateAsset<kiln::Texture2D>(engine, side, side);
    // Clamping keeps filtering at the sprite's edge from mixing in texels of the opposite edge.
    texture->SetWrapMode(kiln::TextureWrapMode::Clamp);
    texture->SetPixels(texels);
    texture->Apply();
    return engine.CreateAsset<kiln::Sprite>(
        Ref<kiln::Texture>(texture), kiln::Rect{0, 0, static_cast<float>(side), static_cast<float>(side)},
        glm::vec2(0.5f), 100.0f, glm::vec4(border));
}

// Returns the text component so that callers can go on to set alignment, style or best fit; what
// is set here is only what the labels share.
kiln::ui::Text& Label(kiln::Engine& engine, kiln::Transform& parent, glm::vec2 corner, glm::vec2 size,
                      std::string words, int fontSize) {
    auto& text = Place(engine, "Label", parent, corner, size).AddComponent<kiln::ui::Text>();
    text.SetText(std::move(words));
    text.SetFontSize(fontSize);
    text.SetColor(Color::Black());
    text.SetRaycastTarget(false);
    return text;
}

// A phone screen as the game shows one, at the 1080 x 2400 reference: over the camera picture, the dimming
// panel and the phone's sliced screen; a header with money, level and an experience bar; a close button;
// 16 shop rows (sliced panel, two icons, a bold underlined title and a rich-text price line) in a masked
// list; a grid of 40 stash tiles (sliced tile and icon, 18 with a count); and the off-hand bar of 6 slots
// with labels. 200 widgets, 60 of them texts.
struct PhoneScreen {
    explicit PhoneScreen(kiln::Engine& engine) {
        engine.screen().SetSize(1080, 2400);
        engine.log().SetConsole(false);
        // The engine owns the UiSystem; `ui` merely points at it, so it must not be used after the
        // engine is gone.
        ui = &engine.Install(std::make_unique<kiln::ui::UiSystem>(engine));
        // Hands over the address of a member. The buffers are already built when the constructor's
        // body runs, but a PhoneScreen must stay where it is: a copy or move would leave the
        // system drawing into the old object's buffer.
        ui->SetScreenTarget(&screen);
        Ref<kiln::Sprite> panel = MakeSprite(engine, 32, 8, false);
        Ref<kiln::Sprite> icon = MakeSprite(engine, 100, 0, true);
        Ref<kiln::Sprite> small = MakeSprite(engine, 80, 0, true);

        GameObject& root = engine.CreateUiObject("Phone");
        root.AddComponent<kiln::ui::Canvas>();
        auto& dim =
            Place(engine, "Dim", root.transform(), {0, 0}, {1080, 2400}).AddComponent<kiln::ui::Image>();
        dim.SetColor({0, 0, 0, 0.5f});
        auto& phone = Place(engine, "Screen", root.transform(), {40, 100}, {1000, 2150})
                          .AddComponent<kiln::ui::Image>();
        phone.SetSprite(panel);
        phone.SetType(kiln::ui::ImageType::Sliced);
        ++widgets;
        ++widgets;

        auto& header = Place(engine, "Header", phone.transform(), {0, 1990}, {1000, 160})
                           .AddComponent<kiln::ui::Image>();
        header.SetColor({0.25f, 0.3f, 0.45f, 1});
        Label(engine, header.transform(), {30, 80}, {500, 60}, "<b>SHOP</b>", 48);
        Label(engine, header.transform(), {600, 90}, {370, 50}, "$12345", 40);
        Label(engine, header.transform(), {600, 20}, {120, 50}, "7", 40);
        auto& bar =
            Place(engine, "Exp", header.transform(), {730, 30}, {240, 30}).AddComponent<kiln::ui::Image>();
        bar.SetColor({0.1f, 0.1f, 0.1f, 1});
        auto& fill =
            Place(engine, "Fill", bar.transform(), {0, 0}, {240, 30}).AddComponent<kiln::ui::Image>();
        fill.SetColor({0.3f, 0.9f, 0.4f, 1});
        fill.SetType(kiln::ui::ImageType::Filled);
        fill.SetFillMethod(kiln::ui::FillMethod::Horizontal);
        fill.SetFillAmount(0.6f);
        auto& close = Place(engine, "Close", header.transform(), {900, 110}, {80, 40});
        close.AddComponent<kiln::ui::Image>().SetColor({0.8f, 0.2f, 0.2f, 1});
        close.AddComponent<kiln::ui::Button>();
        Label(engine, close.transform(), {0, 0}, {80, 40}, "X", 30)
            .SetAlignment(kiln::ui::TextAnchor::MiddleCenter);
        // Header, three labels, bar, fill, close button and its "X" make eight widgets, four of
        // them texts.
        widgets += 8;
        texts += 4;

        // The masked list itself is left out of the widget count, as is the canvas root.
        auto& list =
            Place(engine, "List", phone.transform(), {20, 200}, {620, 1780}).AddComponent<kiln::ui::Mask>();
        for (int i = 0; i < 16; ++i) {
            // Rows are 100 high at a pitch of 110, which leaves gaps of 10. Row 0 spans 1670 to
            // 1770 and row 15 starts at 20, so the 16 rows fit inside the list's height of 1780.
            const float y = 1670 - static_cast<float>(i) * 110;
            auto& row = Place(engine, "ShopButton", list.transform(), {10, y}, {600, 100})
                            .AddComponent<kiln::ui::Image>();
            row.SetSprite(panel);
            row.SetType(kiln::ui::ImageType::Sliced);
            row.gameObject().AddComponent<kiln::ui::Button>();
            // One icon at each end of the 600-wide row, at the icon sprite's own size of 100.
            for (float x : {0.0f, 500.0f}) {
                Place(engine, "Image", row.transform(), {x, 0}, {100, 100})
                    .AddComponent<kiln::ui::Image>()
                    .SetSprite(icon);
            }
            auto& title =
                Label(engine, row.transform(), {90, 50}, {420, 50}, "Motion sensor " + std::to_string(i), 40);
            title.SetBold(true);
            title.SetUnderline(true);
            title.SetAlignment(kiln::ui::TextAnchor::MiddleCenter);
            Label(engine, row.transform(), {90, 0}, {420, 50},
                  "<color=#800000>Price: " + std::to_string(100 * i) + "</color> [LOCKED]", 30)
                .SetAlignment(kiln::ui::TextAnchor::MiddleCenter);
            widgets += 5;
            texts += 2;
        }
        for (int i = 0; i < 40; ++i) {
            // Three columns, filled row by row; `i / 3` is an integer division. Tile 7 is in
            // column 1 of row 2, at x = 770 and y = 1610. The last, tile 39, is alone in row 13 at
            // y = 180.
            const float x = 660 + static_cast<float>(i % 3) * 110;
            const float y = 1870 - static_cast<float>(i / 3) * 130;
            auto& tile =
                Place(engine, "Tile", phone.transform(), {x, y}, {100, 120}).AddComponent<kiln::ui::Image>();
            tile.SetSprite(panel);
            tile.SetType(kiln::ui::ImageType::Sliced);
            Place(engine, "Preview", tile.transform(), {10, 30}, {80, 80})
                .AddComponent<kiln::ui::Image>()
                .SetSprite(small);
            // Together the tiles add 40 * 2 + 18 = 98 widgets, 18 of them texts.
            widgets += 2;
            if (i < 18) {
                Label(engine, tile.transform(), {5, 2}, {90, 28}, "x" + std::to_string(i + 1), 24);
                ++widgets;
                ++texts;
            }
        }
        for (int i = 0; i < 6; ++i) {
            // The slots hang from the root, not from the phone's screen, so these are canvas
            // coordinates. The last slot starts at 840 and ends at 990, within the width of 1080.
            const float x = 40 + static_cast<float>(i) * 160;
            auto& slot =
                Place(engine, "Slot", root.transform(), {x, 10}, {150, 150}).AddComponent<kiln::ui::Image>();
            slot.SetSprite(icon);
            Label(engine, slot.transform(), {0, 0}, {150, 30}, "Slot " + std::to_string(i + 1), 26)
                .SetAlignment(kiln::ui::TextAnchor::LowerCenter);
            widgets += 2;
            ++texts;
        }
    }

    kiln::ui::UiSystem* ui;
    // The camera picture the interface is drawn over, restored before each frame's drawing.
    kiln::PixelBuffer camera{1080, 2400, 0xFF446688u};
    // Starts with the same colour as `camera`, so the warm-up draw sees the same background as the
    // timed frames.
    kiln::PixelBuffer screen{1080, 2400, 0xFF446688u};
    // Both totals are kept by hand in the constructor and reported as counters: 2 + 8 + 80 + 98 +
    // 12 = 200 widgets and 4 + 32 + 18 + 6 = 60 texts. Adding or removing a widget means changing
    // the matching sum.
    int widgets = 0;
    int texts = 0;
};

// Target: layout plus drawing of a 200-widget phone screen with 60 texts at 1080 x 2400 on one core under
// 1.5 ms in every run (see the spread with --benchmark_repetitions=10). The screen is the same from frame to
// frame, as a phone screen mostly is, so kept sprites replay after the first frames.
void BM_PhoneScreenLayoutAndDraw(benchmark::State& state) {
    // Declared before the phone, and so destroyed after it: the phone's `ui` pointer stays valid
    // for the phone's whole life.
    kiln::Engine engine;
    PhoneScreen phone(engine);
    phone.ui->Layout();
    phone.ui->Draw(phone.screen);
    for (auto _ : state) {
        // Putting the camera picture back copies 2,592,000 pixels, which is not the interface's
        // work, so the clock is stopped. Without the copy, the half-transparent dimming panel
        // would darken its own earlier result again in each frame.
        state.PauseTiming();
        std::copy(phone.camera.data(), phone.camera.data() + phone.camera.pixelCount(), phone.screen.data());
        state.ResumeTiming();
        phone.ui->Layout();
        phone.ui->Draw(phone.screen);
        benchmark::DoNotOptimize(phone.screen.data());
    }
    state.counters["widgets"] = phone.widgets;
    state.counters["texts"] = phone.texts;
}
BENCHMARK(BM_PhoneScreenLayoutAndDraw)->Unit(benchmark::kMicrosecond);

// The layout pass alone, for telling layout from pixels.
void BM_PhoneScreenLayout(benchmark::State& state) {
    kiln::Engine engine;
    PhoneScreen phone(engine);
    // The first pass over the new tree is left out of the timing. Nothing is changed between the
    // timed passes, so the figure is that of laying out an unchanged screen.
    phone.ui->Layout();
    for (auto _ : state) {
        phone.ui->Layout();
    }
}
BENCHMARK(BM_PhoneScreenLayout)->Unit(benchmark::kMicrosecond);

// Target: a best-fit text of 300 characters under 200 microseconds once the glyph atlas is warm: the text
// changes every time, so it is fitted, laid out and drawn afresh.
void BM_BestFitTextOf300Characters(benchmark::State& state) {
    kiln::Engine engine;
    engine.log().SetConsole(false);
    engine.screen().SetSize(1080, 2400);
    auto& ui = engine.Install(std::make_unique<kiln::ui::UiSystem>(engine));
    kiln::PixelBuffer screen(1080, 2400, 0xFFFFFFFFu);
    GameObject& root = engine.CreateUiObject("Phone");
    root.AddComponent<kiln::ui::Canvas>();
    // The size of 14 is just a starting value, since best fit picks one between 10 and 80 for the
    // 900 x 500 box.
    auto& text = Label(engine, root.transform(), {90, 1000}, {900, 500}, "", 14);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(10);
    text.SetResizeTextMaxSize(80);
    const std::string base =
        "The ghost was last seen near the old grandfather clock in the hallway, where the EMF reader spiked "
        "twice and the candle flickered out. Take a <color=#800000>photo</color> of the <b>handprint</b> on "
        "the "
        "mirror before it fades, then check the motion sensor by the stairs and listen for words on the "
        "recorder.";
    // Two windows on the same sentence, shifted by one character, so they differ as strings but
    // need nearly the same work. The base has 306 characters, enough for both to be a full 300;
    // the count includes the markup tags.
    const std::string texts[2] = {base.substr(0, 300), base.substr(1, 300)};
    // Each string is laid out and drawn once before timing, so that glyphs at the sizes they need
    // are ready in the atlas.
    text.SetText(texts[1]);
    ui.Layout();
    ui.Draw(screen);
    text.SetText(texts[0]);
    ui.Layout();
    ui.Draw(screen);
    int i = 0;
    for (auto _ : state) {
        text.SetText(texts[i & 1]);
        ++i;
        // The loop has no Layout() call, so fitting is timed as far as this query and the draw
        // bring it about.
        benchmark::DoNotOptimize(text.fontSizeUsed());
        ui.Draw(screen);
    }
    // The size fitted to whichever string was set last; it shows whether two runs being compared
    // drew text of the same size.
    state.counters["size"] = static_cast<double>(text.fontSizeUsed());
}
BENCHMARK(BM_BestFitTextOf300Characters)->Unit(benchmark::kMicrosecond);

}  // namespace

// Painter costs per pixel, for telling where a screen's time goes.
void BM_PainterOpaqueFill(benchmark::State& state) {
    kiln::PixelBuffer target(1080, 2400, 0);
    kiln::Painter2D painter(target);
    for (auto _ : state) {
        // Alpha 1 covers what was there before, so the result does not depend on the target's
        // earlier contents.
        painter.FillQuad({}, kiln::Rect{0, 0, 1080, 2400}, Color{0.2f, 0.3f, 0.4f, 1});
        benchmark::DoNotOptimize(target.data());
    }
    // One item is one pixel, 2,592,000 an iteration, so the reported rate reads as pixels per
    // second and can be compared between the painter benchmarks.
    state.SetItemsProcessed(state.iterations() * 1080 * 2400);
}
BENCHMARK(BM_PainterOpaqueFill)->Unit(benchmark::kMicrosecond);

void BM_PainterBlendedFill(benchmark::State& state) {
    kiln::PixelBuffer target(1080, 2400, 0xFF336699u);
    kiln::Painter2D painter(target);
    for (auto _ : state) {
        // Half-transparent black has to be mixed with the pixels already there. The target is not
        // reset, so it darkens as the loop runs: a channel at 102 drops to about 51 after one
        // fill.
        painter.FillQuad({}, kiln::Rect{0, 0, 1080, 2400}, Color{0, 0, 0, 0.5f});
        benchmark::DoNotOptimize(target.data());
    }
    state.SetItemsProcessed(state.iterations() * 1080 * 2400);
}
BENCHMARK(BM_PainterBlendedFill)->Unit(benchmark::kMicrosecond);

// Icons drawn from a 100-pixel sprite: arguments are the drawn side, how many and how many a row
// (one to one, and at half size where every texel is filtered).
void BM_PainterIcons(benchmark::State& state) {
    // Needed only to create the sprite's assets; the painter below draws straight into its own
    // target.
    kiln::Engine engine;
    engine.log().SetConsole(false);
    Ref<kiln::Sprite> icon = MakeSprite(engine, 100, 0, true);
    kiln::PixelBuffer target(1080, 2400, 0xFF336699u);
    kiln::Painter2D painter(target);
    const auto side = static_cast<float>(state.range(0));
    const auto count = static_cast<int>(state.range(1));
    const auto columns = static_cast<int>(state.range(2));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            // Column from the remainder, row from the integer division: with 10 columns of side
            // 100, icon 23 lands at x = 300, y = 200.
            const float x = static_cast<float>(i % columns) * side;
            const float y = static_cast<float>(i / columns) * side;
            painter.DrawTexture({}, kiln::Rect{x, y, side, side}, *icon->texture(), icon->uvRect(),
                                Color::White());
        }
        benchmark::DoNotOptimize(target.data());
    }
    // Counts the whole square of each icon, transparent corners included: 40 * 100 * 100 = 400,000
    // pixels an iteration for the first set of arguments.
    state.SetItemsProcessed(state.iterations() * count * state.range(0) * state.range(0));
}
// Both sets make rows 1000 pixels wide, 10 * 100 and 20 * 50, so no icon crosses the target's
// right edge. The second fills two rows and puts 18 icons in a third.
BENCHMARK(BM_PainterIcons)->Args({100, 40, 10})->Args({50, 58, 20})->Unit(benchmark::kMicrosecond);

void BM_PainterSlicedRows(benchmark::State& state) {
    kiln::Engine engine;
    engine.log().SetConsole(false);
    Ref<kiln::Sprite> panel = MakeSprite(engine, 32, 8, false);
    kiln::PixelBuffer target(1080, 2400, 0xFF336699u);
    kiln::Painter2D painter(target);
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            // Stretches the 32-texel panel to rows of 1000 x 100 at a pitch of 105. The last row
            // starts at 1995 and ends at 2095, so all 20 lie inside the target and the pixel count
            // below needs no allowance for clipping.
            painter.DrawNineSlice({}, kiln::Rect{40, static_cast<float>(i) * 105, 1000, 100},
                                  *panel->texture(), panel->rect(), panel->border(), panel->border(),
                                  Color::White());
        }
        benchmark::DoNotOptimize(target.data());
    }
    state.SetItemsProcessed(state.iterations() * 20 * 1000 * 100);
}
BENCHMARK(BM_PainterSlicedRows)->Unit(benchmark::kMicrosecond);
