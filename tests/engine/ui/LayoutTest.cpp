/*
 * Checks where layout puts rectangles on the screen: canvas scaling, anchors and offsets, the safe
 * area, aspect ratio fitters and grids. The tests build a tree on a canvas with the default
 * reference size, run a frame so that layout happens, and then compare screen rectangles in pixels
 * from the lower-left corner. Positions are read after Frame(), since a change made between frames
 * shows once layout has run. Most expected numbers can be worked out by hand from the parent's
 * rectangle.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeAreaFitter.h"
#include "tests/engine/ui/UiTest.h"

namespace kiln::ui::testing {
namespace {

// The tolerance absorbs float rounding such as thirds. `what` names the table row, since a
// failure's line number is the same for all rows.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

class LayoutTest : public UiTest {
protected:
    // A canvas at the standard 1080 x 2400 reference.
    Canvas& PhoneCanvas() {
        // No reference resolution is set, so the canvas keeps its default.
        GameObject& object = engine().CreateUiObject("Phone");
        return object.AddComponent<Canvas>();
    }

    // A rectangle that can't be worked out fails the test here, yet an untouched Rect is still
    // returned, so a second failure on the numbers may follow.
    Rect OnScreen(GameObject& object) {
        Rect rect;
        EXPECT_TRUE(UiSystem::ScreenRectOf(dynamic_cast<RectTransform&>(object.transform()), rect));
        return rect;
    }

    // The cast to a reference throws std::bad_cast when the object has a plain transform, so pass
    // objects made as UI objects.
    RectTransform& RectOf(GameObject& object) { return dynamic_cast<RectTransform&>(object.transform()); }
};

// The scale is the smaller of width and height over the reference. At 1080 x 1920 that is min(1,
// 0.8) = 0.8, and the canvas becomes 1080 / 0.8 = 1350 wide and 2400 high: the side with room to
// spare gets more units, never fewer than the reference. In landscape the reference turns to 2400
// x 1080.
TEST_F(LayoutTest, ScreenCanvasesScaleByTheSmallerRatioToTheReference) {
    struct Case {
        int width;
        int height;
        bool landscape;
        float scale;
        glm::vec2 canvasSize;
    };
    const Case cases[] = {
        {1080, 2400, false, 1, {1080, 2400}},    {540, 1200, false, 0.5f, {1080, 2400}},
        {1080, 1920, false, 0.8f, {1350, 2400}}, {1440, 2400, false, 1, {1440, 2400}},
        {1080, 2400, true, 1, {2400, 1080}},     {540, 1200, true, 0.5f, {2400, 1080}},
    };
    for (const Case& c : cases) {
        // Sizes in the table are given for portrait, so the screen goes back to portrait before it
        // is resized; the case before may have left it turned.
        engine().screen().SetOrientation(ScreenOrientation::Portrait);
        SetScreen(c.width, c.height);
        if (c.landscape) {
            engine().screen().SetOrientation(ScreenOrientation::LandscapeLeft);
        }
        Canvas& canvas = PhoneCanvas();
        Frame();
        const std::string what =
            std::to_string(c.width) + " x " + std::to_string(c.height) + (c.landscape ? " L" : "");
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale) << what;
        const Rect rect = canvas.rectTransform()->rect();
        EXPECT_NEAR(rect.width, c.canvasSize.x, 1e-2f) << what;
        EXPECT_NEAR(rect.height, c.canvasSize.y, 1e-2f) << what;
        // The canvas covers the screen exactly, and its world units are screen pixels.
        const Rect screenRect = OnScreen(canvas.gameObject());
        // Read from the screen and not from the table, because turning to landscape swaps the two
        // sides.
        const float w = static_cast<float>(engine().screen().width());
        const float h = static_cast<float>(engine().screen().height());
        ExpectRect(screenRect, {0, 0, w, h}, what);
        engine().Destroy(canvas.gameObject());
    }
}

// Position is measured from the anchor to the pivot in canvas units, and everything halves on this
// screen. For the top-right corner the pivot lands at (1080 - 20, 2400 - 20) = (1060, 2380); less
// the size of 200 x 100 the lower-left corner is (860, 2280), on screen (430, 1140). Between
// spread anchors the size is added to the parent's: the bottom strip is 1080 - 40 = 1040 wide, 520
// on screen. A pivot of 1.1 puts the left edge at 0 - 1.1 x 200 = -220, on screen -110.
TEST_F(LayoutTest, AnchorsPivotsAndOffsetsPlaceRectanglesInTheCanvas) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        Rect onScreen;  // at 540 x 1200, half the reference
    };
    const Case cases[] = {
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100}, {430, 1140, 100, 50}},
        {"centred and moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, -50},
         {300, 200},
         {245, 525, 150, 100}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 120}, {10, 5, 520, 60}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {25, 50, 490, 1100}},
        {"pivot outside the rectangle",
         {0, 0},
         {0, 0},
         {1.1f, 0.5f},
         {0, 600},
         {200, 100},
         {-110, 275, 100, 50}},
    };
    SetScreen(540, 1200);
    Canvas& canvas = PhoneCanvas();
    for (const Case& c : cases) {
        GameObject& object = engine().CreateUiObject(c.name);
        object.transform().SetParent(&canvas.transform(), false);
        RectTransform& rect = RectOf(object);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.size);
        Frame();
        ExpectRect(OnScreen(object), c.onScreen, c.name);
    }
}

TEST_F(LayoutTest, OffsetsInsideAStretchedParentFollowItsSize) {
    SetScreen(1080, 2400);
    Canvas& canvas = PhoneCanvas();
    GameObject& panel = MakeRect("Panel", canvas.transform(), {100, 200}, {600, 400});
    GameObject& inner = engine().CreateUiObject("Inner");
    inner.transform().SetParent(&panel.transform(), false);
    RectTransform& rect = RectOf(inner);
    rect.SetAnchors({0, 0}, {1, 1});
    // Offsets are measured from the parent's lower-left and upper-right corners. The inner box
    // starts at (100 + 10, 200 + 20) and is 600 - 10 - 30 = 560 wide and 400 - 20 - 40 = 340 high.
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    Frame();
    ExpectRect(OnScreen(inner), {110, 220, 560, 340}, "inner");
    // Nothing on the inner rectangle is touched: 200 more width and 100 more height in the parent
    // go straight into it, and its margins stay.
    RectOf(panel).SetSizeDelta({800, 500});
    Frame();
    ExpectRect(OnScreen(inner), {110, 220, 760, 440}, "inner after the parent grew");
}

TEST_F(LayoutTest, ASafeAreaFitterKeepsClearOfTheCutOut) {
    SetScreen(1080, 2400);
    // Leaves 40 pixels free at the bottom and 2400 - 40 - 2260 = 100 at the top.
    engine().screen().SetSafeArea({0, 40, 1080, 2260});
    Canvas& canvas = PhoneCanvas();
    GameObject& safe = engine().CreateUiObject("Safe");
    safe.transform().SetParent(&canvas.transform(), false);
    safe.AddComponent<SafeAreaFitter>();
    GameObject& bar = engine().CreateUiObject("Top bar");
    bar.transform().SetParent(&safe.transform(), false);
    RectTransform& rect = RectOf(bar);
    // The bar hangs from the top edge of the safe area, not of the screen: 2300 - 100 = 2200.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 100});
    Frame();
    ExpectRect(OnScreen(safe), {0, 40, 1080, 2260}, "safe area");
    ExpectRect(OnScreen(bar), {0, 2200, 1080, 100}, "bar under the cut-out");
}

// Turns the screen during Update, as the game does when a screen wants landscape.
class TurnToLandscape : public Component {
public:
    // Turns once for each time `turn` is set, since the flag is cleared straight away.
    void Update() override {
        if (turn) {
            engine().screen().SetOrientation(ScreenOrientation::LandscapeLeft);
            turn = false;
        }
    }
    bool turn = false;
};

// Two canvases, because the turn has to reach both within one frame: a stretched red panel checks
// the first and a fitted square the second. In portrait the square is as wide as the screen and
// centred at (2400 - 1080) / 2 = 660 from the bottom.
TEST_F(LayoutTest, TurningTheScreenRelaysEveryCanvasInTheSameFrame) {
    SetScreen(1080, 2400);
    Canvas& first = PhoneCanvas();
    Canvas& second = PhoneCanvas();
    GameObject& full = engine().CreateUiObject("Full");
    full.transform().SetParent(&first.transform(), false);
    RectOf(full).SetAnchors({0, 0}, {1, 1});
    RectOf(full).SetSizeDelta({0, 0});
    full.AddComponent<Image>().SetColor(Color::Red());
    GameObject& square = engine().CreateUiObject("Square");
    square.transform().SetParent(&second.transform(), false);
    auto& fitter = square.AddComponent<AspectRatioFitter>();
    fitter.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    auto& turner = engine().CreateObject("Turner").AddComponent<TurnToLandscape>();
    Frame();
    ExpectRect(OnScreen(square), {0, 660, 1080, 1080}, "square in portrait");

    // The flag is set between frames but the screen turns inside the next frame's Update, so
    // layout and drawing in that same frame have to use the new size.
    turner.turn = true;
    // The frame that turns draws the landscape screen.
    screen().Resize(2400, 1080, 0xFFFFFFFFu);
    Frame();
    EXPECT_EQ(engine().screen().width(), 2400);
    ExpectRect(OnScreen(full), {0, 0, 2400, 1080}, "full panel");
    // The fitter stretches the square's anchors over the parent, so its size is kept as a
    // difference: 1080 - 2400 across and 0 up, where it already fills the height.
    EXPECT_EQ(RectOf(square).sizeDelta(), glm::vec2(1080 - 2400, 0));
    ExpectRect(OnScreen(square), {660, 0, 1080, 1080}, "square in landscape");
    // The far corner lies beyond the old width of 1080, so red there shows that drawing, too, used
    // the turned layout.
    EXPECT_EQ(Pixel(2399, 1079), Rgba(255, 0, 0));
    EXPECT_EQ(Pixel(0, 0), Rgba(255, 0, 0));
}

TEST_F(LayoutTest, AspectRatioFitterModes) {
    using Mode = AspectRatioFitter::AspectMode;
    struct Case {
        Mode mode;
        Rect expected;  // in a 400 x 200 panel at (100, 100); the picture starts 100 x 50, centred, ratio 1.5
    };
    // The panel's centre is (300, 200) and each result stays centred on it. Width 100 gives a
    // height of 100 / 1.5 = 66.67, and height 50 gives a width of 75. Fitting inside is held by
    // the height: 200 x 1.5 = 300 wide. Enveloping takes the full width of 400 and needs 400 / 1.5
    // = 266.67 in height, so it sticks out above and below the panel.
    const Case cases[] = {
        {Mode::WidthControlsHeight, {250, 166.6667f, 100, 66.6667f}},
        {Mode::HeightControlsWidth, {262.5f, 175, 75, 50}},
        {Mode::FitInParent, {150, 100, 300, 200}},
        {Mode::EnvelopeParent, {100, 66.6667f, 400, 266.6667f}},
        {Mode::None, {250, 175, 100, 50}},
    };
    SetScreen(1080, 2400);
    Canvas& canvas = PhoneCanvas();
    GameObject& panel = MakeRect("Panel", canvas.transform(), {100, 100}, {400, 200});
    for (const Case& c : cases) {
        GameObject& object = engine().CreateUiObject("Picture");
        object.transform().SetParent(&panel.transform(), false);
        // The starting size matters to the modes that keep one side, and None leaves it as it is.
        RectOf(object).SetSizeDelta({100, 50});
        auto& fitter = object.AddComponent<AspectRatioFitter>();
        fitter.SetAspectMode(c.mode);
        fitter.SetAspectRatio(1.5f);
        Frame();
        ExpectRect(OnScreen(object), c.expected, std::to_string(static_cast<int>(c.mode)));
        engine().Destroy(object);
    }
    // The expected error is announced before the call that logs it.
    ExpectLog(LogKind::Error, "ratio 0 is not positive");
    engine().CreateUiObject("Bad").AddComponent<AspectRatioFitter>().SetAspectRatio(0);
}

// The inner width is 330 - 2 x 5 = 320, exactly three cells and two gaps, so the flexible grid
// gets three columns. The top row's lower edge is 330 - 5 - 100 = 225 and the next one's 110
// below. From the lower right, the first child takes the block's lower-right cell at (115, 115),
// while the block itself stays at the upper left. The centred pair is 210 wide and starts at 5 +
// (320 - 210) / 2 = 60.
TEST_F(LayoutTest, GridLayoutPlacesChildrenInCells) {
    using Grid = GridLayoutGroup;
    struct Case {
        const char* name;
        Grid::Constraint constraint;
        // Columns for the fixed constraint. The flexible row carries 0, which is raised to 1
        // before it reaches the grid.
        int count;
        Grid::Corner corner;
        TextAnchor alignment;
        int children;
        std::vector<glm::vec2> corners;  // lower-left corner of each child in the 330 x 330 panel at (0, 0)
    };
    // Cells 100 x 100, spacing 10, padding 5 on every side.
    const Case cases[] = {
        {"flexible rows of three",
         Grid::Constraint::Flexible,
         0,
         Grid::Corner::UpperLeft,
         TextAnchor::UpperLeft,
         4,
         {{5, 225}, {115, 225}, {225, 225}, {5, 115}}},
        {"two fixed columns",
         Grid::Constraint::FixedColumnCount,
         2,
         Grid::Corner::UpperLeft,
         TextAnchor::UpperLeft,
         3,
         {{5, 225}, {115, 225}, {5, 115}}},
        {"from the lower right",
         Grid::Constraint::FixedColumnCount,
         2,
         Grid::Corner::LowerRight,
         TextAnchor::UpperLeft,
         3,
         {{115, 115}, {5, 115}, {115, 225}}},
        {"centred block",
         Grid::Constraint::FixedColumnCount,
         2,
         Grid::Corner::UpperLeft,
         TextAnchor::MiddleCenter,
         2,
         {{60, 115}, {170, 115}}},
    };
    SetScreen(1080, 2400);
    Canvas& canvas = PhoneCanvas();
    for (const Case& c : cases) {
        GameObject& panel = MakeRect(c.name, canvas.transform(), {0, 0}, {330, 330});
        auto& grid = panel.AddComponent<Grid>();
        grid.SetCellSize({100, 100});
        grid.SetSpacing({10, 10});
        grid.SetPadding({5, 5, 5, 5});
        grid.SetConstraint(c.constraint);
        grid.SetConstraintCount(std::max(1, c.count));
        grid.SetStartCorner(c.corner);
        grid.SetChildAlignment(c.alignment);
        std::vector<GameObject*> children;
        for (int i = 0; i < c.children; ++i) {
            GameObject& child = engine().CreateUiObject("Cell " + std::to_string(i));
            child.transform().SetParent(&panel.transform(), false);
            children.push_back(&child);
        }
        // An inactive child takes no cell.
        GameObject& hidden = engine().CreateUiObject("Hidden");
        // Placed between the first and second cell, so if it were counted, every child after the
        // first would land one cell too far.
        hidden.transform().SetParent(&panel.transform(), false);
        hidden.transform().SetSiblingIndex(1);
        hidden.SetActive(false);
        Frame();
        for (int i = 0; i < c.children; ++i) {
            const glm::vec2 corner = c.corners[static_cast<std::size_t>(i)];
            ExpectRect(OnScreen(*children[static_cast<std::size_t>(i)]), {corner.x, corner.y, 100, 100},
                       std::string(c.name) + " cell " + std::to_string(i));
        }
        // Panels share the same place on one canvas, so each goes before the next case is built.
        engine().Destroy(panel);
        Frame();
    }
}

TEST_F(LayoutTest, RowsReplacedInOneCallTakeTheFirstCellsThatFrame) {
    SetScreen(1080, 2400);
    Canvas& canvas = PhoneCanvas();
    GameObject& list = MakeRect("List", canvas.transform(), {0, 0}, {330, 330});
    auto& grid = list.AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 100});
    grid.SetSpacing({10, 10});
    grid.SetPadding({5, 5, 5, 5});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    // One column of three rows fills the panel, with lower edges at 225, 115 and 5.
    grid.SetConstraintCount(1);
    auto addRow = [&](const std::string& name) -> GameObject& {
        GameObject& row = engine().CreateUiObject(name);
        row.transform().SetParent(&list.transform(), false);
        return row;
    };
    std::vector<GameObject*> old;
    for (int i = 0; i < 3; ++i) {
        old.push_back(&addRow("Old " + std::to_string(i)));
    }
    Frame();
    ExpectRect(OnScreen(*old[2]), {5, 5, 100, 100}, "the third old row");

    // A list refreshed the way a shop page rebuilds its rows: the old ones destroyed, new ones added.
    for (GameObject* row : old) {
        // No frame runs between this and the new rows, so the layout pass finds both changes at
        // once. If the old rows still held their cells, the first new one would land in a fourth
        // row at 5 - 110 = -105. The pointers in `old` are not used again after this.
        engine().Destroy(*row);
    }
    GameObject& first = addRow("New 0");
    GameObject& second = addRow("New 1");
    Frame();
    ExpectRect(OnScreen(first), {5, 225, 100, 100}, "new row 0");
    ExpectRect(OnScreen(second), {5, 115, 100, 100}, "new row 1");
    // The destroyed rows have also left the list's children by the end of the frame, not just its
    // cells.
    EXPECT_EQ(list.transform().childCount(), 2u);
}

TEST_F(LayoutTest, LayoutThatChangesNothingWritesNothing) {
    SetScreen(1080, 2400);
    Canvas& canvas = PhoneCanvas();
    GameObject& panel = MakeRect("Panel", canvas.transform(), {0, 0}, {330, 330});
    panel.AddComponent<GridLayoutGroup>();
    GameObject& child = engine().CreateUiObject("Cell");
    child.transform().SetParent(&panel.transform(), false);
    Frame();
    // Taken after the first frame, which places the cell and may well write to it. The frames
    // after that change no input, so a layout pass that set the same position again and moved the
    // version on would be caught here.
    const std::uint64_t version = child.transform().version();
    RunFrames(3);
    EXPECT_EQ(child.transform().version(), version);
}

}  // namespace
}  // namespace kiln::ui::testing
