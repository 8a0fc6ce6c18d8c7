/*
 * Creates the scanner overlay on a canvas: a tiled grid, a scan line and two dots, all fully
 * transparent at first. BuildScannerOverlay adds the ScannerOverlay component, then stores the
 * grid, line and dots in its fields as it makes them. The grid picture is one small texture drawn
 * in code and repeated, not an image of the whole view.
 */
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "scene/ScannerOverlay.h"
#include "scenes/GameSceneParts.h"
#include "scenes/ScreenWidgets.h"

namespace wispdeck {

using namespace screen_widgets;

namespace {

constexpr kiln::Color kScanColor{0.35f, 0.9f, 1, 0};  // alpha rises as the scan fades in
constexpr int kCell = 32;
constexpr float kScanSeconds = 6;
// Grid cells across the reference width.
constexpr float kCellsAcross = 9;

// One grid cell: a thin line on its left and bottom edges, clear elsewhere, repeated across the view.
kiln::Ref<kiln::Texture2D> MakeGrid(kiln::Engine& engine) {
    kiln::Ref<kiln::Texture2D> grid = engine.CreateAsset<kiln::Texture2D>(engine, kCell, kCell);
    grid->SetName("ScannerGrid");
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            // Lines on two sides are enough: once the cell repeats, its neighbours' lines close
            // the right and top edges.
            const bool line = x < 2 || y < 2;
            grid->SetPixel(x, y, line ? kiln::Color{1, 1, 1, 1} : kiln::Color{1, 1, 1, 0});
        }
    }
    // Needed because the UV rectangle runs far past 1; clamping would show one cell and smear its
    // edge.
    grid->SetWrapMode(kiln::TextureWrapMode::Repeat);
    grid->Apply();
    return grid;
}

kiln::ui::Image& Bar(kiln::GameObject& parent, std::string name, const Place& place) {
    auto& image = Rect(parent, std::move(name), place).AddComponent<kiln::ui::Image>();
    image.SetColor(kScanColor);
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace

ScannerOverlay& BuildScannerOverlay(kiln::GameObject& canvas) {
    kiln::Engine& engine = canvas.engine();
    kiln::GameObject& root = Rect(canvas, "ScannerOverlay", Fill());
    auto& overlay = root.AddComponent<ScannerOverlay>();
    overlay.timeToScan = kScanSeconds;
    overlay.goingUp = false;

    auto& grid = Rect(root, "Grid", Fill()).AddComponent<kiln::ui::RawImage>();
    const kiln::Ref<kiln::Texture2D> texture = MakeGrid(engine);
    overlay.Own(texture);
    grid.SetTexture(texture);
    const float across = kCellsAcross;
    // Scales the count by the reference shape to keep the cells square: a reference twice as high
    // as wide would give 18 rows for the 9 columns.
    const float down =
        across * kiln::ui::Canvas::kReferenceResolution.y / kiln::ui::Canvas::kReferenceResolution.x;
    grid.SetUvRect({0, 0, across, down});
    grid.SetColor(kScanColor);
    grid.SetRaycastTarget(false);
    overlay.scannerGrid = grid;

    // The line spans the view from its left edge; the dots ride on it.
    auto& line = Bar(root, "ScanLine", Stretched({0, 1}, {1, 1}, {0, 0}, {0, 8}));
    RectOf(line.gameObject()).SetPivot({0, 0.5f});
    overlay.scanLine = RectOf(line.gameObject());
    // The dots hang from the top edge like the line, at 30% and 70% of the width. Each is stored
    // twice, as a rectangle and as an image.
    for (auto [dot, x] : {std::pair{&overlay.scanDot1, 0.3f}, std::pair{&overlay.scanDot2, 0.7f}}) {
        auto& image = Bar(root, x < 0.5f ? "ScanDot1" : "ScanDot2", Anchored({x, 1}, {0, 0}, {36, 36}));
        *dot = RectOf(image.gameObject());
        overlay.scannerDot.emplace_back(image);
    }
    return overlay;
}

}  // namespace wispdeck
