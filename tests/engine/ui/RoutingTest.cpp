/*
 * Drives the interface with simulated touches and checks which element answers and what state it
 * is left in. Tests build their objects with MakeButton or MakeRect, then press, move and release
 * in screen pixels, with a frame run after each step so that the event system meets it as a
 * separate change. A Clickable counts clicks through a listener on its button; the count is not
 * reset within a test, so later expectations include earlier clicks. Corners are measured from the
 * parent's lower-left corner with y up, so a screen position is the sum of the nested corners.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTest.h"

namespace kiln::ui::testing {
namespace {

class RoutingTest : public UiTest {
protected:
    struct Clickable {
        GameObject* object;
        Image* image;
        Button* button;
        int clicks = 0;
        Connection counting{};
    };

    // A button with an image at `corner` (screen pixels, the canvas's units here).
    Clickable& MakeButton(const char* name, Transform& parent, glm::vec2 corner,
                          glm::vec2 size = {100, 100}) {
        GameObject& object = MakeRect(name, parent, corner, size);
        auto& image = object.AddComponent<Image>();
        auto& button = object.AddComponent<Button>();
        // The record lives on the heap so that its address holds when buttons_ grows. The listener
        // below captures that address, which records stored directly in the vector would lose on
        // reallocation.
        buttons_.push_back(std::make_unique<Clickable>(Clickable{&object, &image, &button}));
        Clickable* made = buttons_.back().get();
        made->counting = button.onClick().AddListener([made] { ++made->clicks; });
        return *made;
    }

    EventSystem& events() { return ui().eventSystem(); }

    std::vector<std::unique_ptr<Clickable>> buttons_;
};

TEST_F(RoutingTest, WhoTakesATap) {
    enum class Change {
        None,
        NotInteractable,
        GroupPassesThrough,
        NotRaycastTarget,
        ImageDisabled,
        Inactive,
        GroupNotInteractable
    };
    struct Case {
        const char* name;
        Change top;
        int topClicks;
        int underClicks;
        bool overUi;
    };
    // Zero clicks on both buttons mean that the top one took the tap and did nothing with it; 0
    // and 1 mean that the tap was passed on. In those rows overUi stays true because Under still
    // lies at the point.
    const Case cases[] = {
        {"the topmost takes it", Change::None, 1, 0, true},
        {"a button that is not interactable still takes it", Change::NotInteractable, 0, 0, true},
        {"a canvas group that does not block lets it through", Change::GroupPassesThrough, 0, 1, true},
        {"a graphic that is no raycast target passes it", Change::NotRaycastTarget, 0, 1, true},
        {"a disabled image passes it", Change::ImageDisabled, 0, 1, true},
        {"an inactive object passes it", Change::Inactive, 0, 1, true},
        {"a group that is not interactable still takes it", Change::GroupNotInteractable, 0, 0, true},
    };
    for (const Case& c : cases) {
        Canvas& canvas = MakeCanvas(c.name);
        Clickable& under = MakeButton("Under", canvas.transform(), {100, 100});
        // Stands between the canvas and Top so that a CanvasGroup on it governs Top and leaves
        // Under, its sibling, alone.
        GameObject& holder = MakeRect("Holder", canvas.transform(), {0, 0}, {1080, 2400});
        Clickable& top = MakeButton("Top", holder.transform(), {150, 150});
        switch (c.top) {
            case Change::None:
                break;
            case Change::NotInteractable:
                top.button->SetInteractable(false);
                break;
            case Change::GroupPassesThrough:
                holder.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
                break;
            case Change::NotRaycastTarget:
                top.image->SetRaycastTarget(false);
                break;
            case Change::ImageDisabled:
                top.image->SetEnabled(false);
                break;
            case Change::Inactive:
                top.object->SetActive(false);
                break;
            case Change::GroupNotInteractable:
                holder.AddComponent<CanvasGroup>().SetInteractable(false);
                break;
        }
        Frame();
        // Under spans 100 to 200 and Top 150 to 250 on both axes, so this point lies on both.
        Tap({175, 175});
        EXPECT_EQ(top.clicks, c.topClicks) << c.name;
        EXPECT_EQ(under.clicks, c.underClicks) << c.name;
        EXPECT_EQ(events().IsPointerOverUI(glm::vec2(175, 175)), c.overUi) << c.name;
        // This canvas has to go before the next case puts its buttons in the same places.
        engine().Destroy(canvas.gameObject());
        Frame();
    }
}

TEST_F(RoutingTest, HigherSortingOrderIsOnTopWhateverTheCreationOrder) {
    // The two buttons share one place, so the sorting order decides: first 5 against 0, then -1
    // against 0 with the same objects.
    Canvas& front = MakeCanvas("Front", 5);
    Canvas& back = MakeCanvas("Back", 0);
    Clickable& inFront = MakeButton("In front", front.transform(), {0, 0});
    Clickable& behind = MakeButton("Behind", back.transform(), {0, 0});
    Tap({50, 50});
    EXPECT_EQ(inFront.clicks, 1);
    EXPECT_EQ(behind.clicks, 0);
    front.SetSortingOrder(-1);
    Tap({50, 50});
    EXPECT_EQ(behind.clicks, 1);
}

TEST_F(RoutingTest, AClickNeedsTheReleaseOverThePressedElement) {
    Canvas& canvas = MakeCanvas();
    Clickable& a = MakeButton("A", canvas.transform(), {0, 0});
    Clickable& b = MakeButton("B", canvas.transform(), {200, 0});

    Press({50, 50});
    Frame();
    EXPECT_TRUE(a.button->isPressed());
    // This point is on B, which spans x 200 to 300. Neither button clicks: A misses the release
    // and B never had the press.
    MoveTo({250, 50});
    Frame();
    Release();
    Frame();
    EXPECT_EQ(a.clicks, 0);
    EXPECT_EQ(b.clicks, 0);
    EXPECT_FALSE(a.button->isPressed());

    // Off and back on again still clicks: nothing here drags.
    Press({50, 50});
    Frame();
    MoveTo({500, 500});
    Frame();
    MoveTo({60, 60});
    Frame();
    Release();
    Frame();
    EXPECT_EQ(a.clicks, 1);

    // A press that began on nothing clicks nothing.
    Press({600, 600});
    Frame();
    MoveTo({50, 50});
    Frame();
    Release();
    Frame();
    EXPECT_EQ(a.clicks, 1);
}

TEST_F(RoutingTest, IsPointerOverUIAnswersForThisFramesTouches) {
    Canvas& canvas = MakeCanvas();
    Clickable& close = MakeButton("Close", canvas.transform(), {0, 0});
    // The button hides its panel when clicked, as a close control does.
    const Connection closing = close.button->onClick().AddListener([&] { close.object->SetActive(false); });
    Press({50, 50});
    Frame();
    EXPECT_TRUE(events().IsPointerOverUI(touches().GetTouch(0)));
    Release();
    Frame();
    // The tap closed the panel, yet for the rest of its frame the touch still counts as on the interface.
    EXPECT_FALSE(close.object->activeSelf());
    // The overload given a touch still counts the one released in this frame; the overload given a
    // position looks at the interface as it now stands, with the button inactive.
    EXPECT_TRUE(events().IsPointerOverUI(touches().GetTouch(0)));
    EXPECT_FALSE(events().IsPointerOverUI(glm::vec2(50, 50)));
    Touch elsewhere;
    elsewhere.fingerId = 7;
    elsewhere.position = {500, 500};
    EXPECT_FALSE(events().IsPointerOverUI(elsewhere));
}

TEST_F(RoutingTest, AMaskKeepsTouchesOffWhatItHides) {
    Canvas& canvas = MakeCanvas();
    GameObject& window = MakeRect("Window", canvas.transform(), {0, 0}, {200, 200});
    window.AddComponent<Mask>();
    Clickable& inside = MakeButton("Inside", window.transform(), {150, 0});  // half of it outside
    Tap({175, 50});
    EXPECT_EQ(inside.clicks, 1);
    // The point is on the button, which spans x 150 to 250, but past the window's edge at 200, so
    // the count stays at 1.
    Tap({225, 50});
    EXPECT_EQ(inside.clicks, 1);
    EXPECT_FALSE(events().IsPointerOverUI(glm::vec2(225, 50)));
}

TEST_F(RoutingTest, ATurnedButtonTakesTouchesOnItselfNotOnItsBoundingBox) {
    Canvas& canvas = MakeCanvas();
    Clickable& diamond = MakeButton("Diamond", canvas.transform(), {400, 400}, {200, 200});
    auto& rect = dynamic_cast<RectTransform&>(diamond.object->transform());
    // The rectangle turns about its pivot, and the anchored position places that pivot. Moving it
    // to the centre therefore needs a new position: (500, 500) is the middle of the square from
    // 400 to 600.
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({500, 500});
    rect.SetLocalEulerAngles({0, 0, 45});
    Tap({500, 500});
    EXPECT_EQ(diamond.clicks, 1);
    // Half the diagonal is 100 * sqrt(2), about 141, so a point is inside while |dx| + |dy| stays
    // below that. Here the sum is 130; at (590, 590) it is 180, though that point is inside the
    // diamond's bounding box.
    Tap({500, 630});  // inside the turned square's top corner
    EXPECT_EQ(diamond.clicks, 2);
    Tap({590, 590});  // a corner of the unturned square, outside the diamond
    EXPECT_EQ(diamond.clicks, 2);
}

TEST_F(RoutingTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    Canvas& canvas = MakeCanvas();
    Clickable& button = MakeButton("Faulty", canvas.transform(), {0, 0});
    // MakeButton's listener was added before this one and the next is added after it, so the two
    // counts show that listeners on both sides of the throwing one run.
    const Connection breaking =
        button.button->onClick().AddListener([] { throw std::runtime_error("listener broke"); });
    int after = 0;
    const Connection counting = button.button->onClick().AddListener([&] { ++after; });
    ExpectLog(LogKind::Exception, "listener broke");
    Tap({50, 50});
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutingTest, ADragInsideAScrolledListLetsTheButtonGoAndMovesTheList) {
    Canvas& canvas = MakeCanvas();
    GameObject& view = MakeRect("View", canvas.transform(), {0, 0}, {400, 400});
    view.AddComponent<Image>();
    view.AddComponent<Mask>();
    auto& scroll = view.AddComponent<ScrollRect>();
    // Without inertia the list rests where the finger leaves it, so its position can be checked
    // exactly.
    scroll.SetInertia(false);
    GameObject& content = MakeRect("Content", view.transform(), {0, -600}, {400, 1000});
    scroll.SetContent(RefCast<RectTransform>(Ref<Transform>(content.transform())));
    // The content is 600 taller than the view and starts at -600, so their top edges meet, which
    // is normalized position 1. The row then lies on the screen at y 200 to 300, under the press
    // at 250.
    Clickable& row = MakeButton("Row", content.transform(), {0, 800}, {400, 100});
    Frame();
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);

    Press({200, 250});
    Frame();
    EXPECT_TRUE(row.button->isPressed());
    MoveTo({200, 300});
    Frame();
    MoveTo({200, 350});
    Frame();
    Release();
    Frame();
    EXPECT_EQ(row.clicks, 0);
    EXPECT_FALSE(row.button->isPressed());
    auto& contentRect = dynamic_cast<RectTransform&>(content.transform());
    // The whole movement counts, from 250 to 350: -600 + 100 = -500. With 600 to scroll in all,
    // the normalized position is 500 / 600.
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition().y, -500);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 5.0f / 6.0f);

    // Dragged far past the end, the list stops at its last row.
    Press({200, 100});
    Frame();
    MoveTo({200, 1900});
    Frame();
    Release();
    Frame();
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0);
    // The row now sits 800 above the view's bottom, out of sight: a tap where it was reaches nothing. A
    // short tap on it once it is scrolled back into view clicks it.
    Tap({200, 350});
    EXPECT_EQ(row.clicks, 0);
    scroll.SetVerticalNormalizedPosition(1);
    Tap({200, 250});
    EXPECT_EQ(row.clicks, 1);
}

TEST_F(RoutingTest, AFlickedListGlidesOnAndStopsAtItsEnd) {
    Canvas& canvas = MakeCanvas();
    GameObject& view = MakeRect("View", canvas.transform(), {0, 0}, {400, 400});
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = MakeRect("Content", view.transform(), {0, -600}, {400, 1000});
    scroll.SetContent(RefCast<RectTransform>(Ref<Transform>(content.transform())));
    auto& rect = dynamic_cast<RectTransform&>(content.transform());
    Press({200, 100});
    Frame();
    // Four steps of 40 pixels, one a frame, keep the finger moving until it lifts, which leaves
    // the list with the velocity checked below.
    for (int i = 1; i <= 4; ++i) {
        MoveTo({200, 100.0f + 40.0f * static_cast<float>(i)});
        Frame();
    }
    Release();
    Frame();
    const float released = rect.anchoredPosition().y;
    EXPECT_GT(scroll.velocity().y, 0);
    RunFrames(5);
    const float glided = rect.anchoredPosition().y;
    EXPECT_GT(glided, released);
    // Enough frames for the glide to end completely: the velocity is compared with zero without
    // any tolerance.
    RunFrames(600);
    // It slows to a stop and never runs past the end of the list.
    EXPECT_EQ(scroll.velocity(), glm::vec2(0, 0));
    EXPECT_LE(rect.anchoredPosition().y, 0.0f);
    EXPECT_GE(rect.anchoredPosition().y, glided);

    scroll.SetInertia(false);
    scroll.SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -600);
}

TEST_F(RoutingTest, ASliderFollowsTheFinger) {
    Canvas& canvas = MakeCanvas();
    GameObject& object = MakeRect("Slider", canvas.transform(), {100, 100}, {400, 40});
    object.AddComponent<Image>();
    auto& slider = object.AddComponent<Slider>();
    GameObject& fillArea = MakeRect("Fill Area", object.transform(), {0, 0}, {400, 40});
    // The fill has no size of its own. The slider shows its value through the anchors: the x of
    // anchorMax is 1 at the full value and 0.5 at half.
    GameObject& fill = MakeRect("Fill", fillArea.transform(), {0, 0}, {0, 0});
    slider.SetFillRect(RefCast<RectTransform>(Ref<Transform>(fill.transform())));
    std::vector<float> heard;
    const Connection hearing =
        slider.onValueChanged().AddListener([&](float value) { heard.push_back(value); });

    // The slider spans x 100 to 500, so the value is (x - 100) / 400: 200 gives 0.25, 400 gives
    // 0.75, and 900 would give 2, which is held to 1.
    Press({200, 120});
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    MoveTo({400, 120});
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    MoveTo({900, 120});
    Frame();
    Release();
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 1);
    // There is no fourth entry: the release changes no value and so runs no listener.
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1}));
    auto& fillRect = dynamic_cast<RectTransform&>(fill.transform());
    EXPECT_EQ(fillRect.anchorMax(), glm::vec2(1, 1));

    slider.SetInteractable(false);
    // On an interactable slider this tap would give (150 - 100) / 400 = 0.125.
    Tap({150, 120});
    EXPECT_FLOAT_EQ(slider.value(), 1);
    slider.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(fillRect.anchorMax(), glm::vec2(0.5f, 1));
}

TEST_F(RoutingTest, ADropdownOpensAboveEverythingAndChoosesOnATap) {
    Canvas& canvas = MakeCanvas();
    Canvas& overlay = MakeCanvas("Overlay", 100);
    Clickable& cover = MakeButton("Cover", overlay.transform(), {0, 0}, {1080, 1000});
    GameObject& object = MakeRect("Dropdown", canvas.transform(), {100, 1500}, {400, 80});
    object.AddComponent<Image>();
    auto& dropdown = object.AddComponent<Dropdown>();
    GameObject& label = MakeRect("Label", object.transform(), {0, 0}, {400, 80});
    dropdown.SetCaptionText(label.AddComponent<Text>());
    dropdown.AddOptions({"Walk", "Hide", "Hunt"});
    std::vector<int> heard;
    const Connection hearing =
        dropdown.onValueChanged().AddListener([&](int value) { heard.push_back(value); });
    EXPECT_EQ(dropdown.captionText()->text(), "Walk");

    Tap({300, 1540});
    ASSERT_TRUE(dropdown.IsExpanded());
    // Options hang below the drop-down, 80 each, over the cover canvas of sorting order 100.
    Tap({300, 1500 - 80 * 2 - 40});
    // Counting from 0, option 2 spans y 1260 to 1340, and the tap at 1500 - 160 - 40 = 1300 hits
    // its middle.
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_EQ(dropdown.captionText()->text(), "Hunt");
    EXPECT_EQ(cover.clicks, 0);

    // A tap beside the open list closes it without a choice, and reaches nothing under it.
    Tap({300, 1540});
    ASSERT_TRUE(dropdown.IsExpanded());
    // This point is on the cover button, which reaches up to y = 1000. Its count staying at 0
    // shows that the open drop-down keeps the tap even from a canvas of order 100.
    Tap({900, 500});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(cover.clicks, 0);
    // Closed and gone are checked apart: the objects are looked up a frame after the list stops
    // counting as expanded.
    Frame();
    EXPECT_EQ(engine().Find("Dropdown List"), nullptr);
    EXPECT_EQ(engine().Find("Blocker"), nullptr);

    // Choosing the option already chosen runs no listener.
    Tap({300, 1540});
    Tap({300, 1500 - 80 * 2 - 40});
    EXPECT_EQ(heard, std::vector<int>{2});
}

TEST_F(RoutingTest, ADropdownLeftOpenGoesCleanlyWithItsObjects) {
    Canvas& canvas = MakeCanvas();
    GameObject& object = MakeRect("Dropdown", canvas.transform(), {100, 1500}, {400, 80});
    object.AddComponent<Image>();
    auto& dropdown = object.AddComponent<Dropdown>();
    dropdown.AddOptions({"One", "Two"});
    Tap({300, 1540});
    ASSERT_TRUE(dropdown.IsExpanded());
    // Turned off with its list open: the list and its blocker go.
    object.SetActive(false);
    Frame();
    EXPECT_EQ(engine().Find("Dropdown List"), nullptr);
    EXPECT_EQ(engine().Find("Blocker"), nullptr);
    object.SetActive(true);
    Tap({300, 1540});
    ASSERT_TRUE(dropdown.IsExpanded());
    // The engine ends with the list open again, so teardown has to cope with the objects the
    // drop-down made for itself.
    EndEngine();
}

TEST_F(RoutingTest, APressedButtonFadesToItsPressedTint) {
    Canvas& canvas = MakeCanvas();
    Clickable& b = MakeButton("Tinted", canvas.transform(), {0, 0});
    Frame();
    EXPECT_EQ(b.image->tint(), Color::White());
    Press({50, 50});
    // One frame of 0.05 s catches the fade under way, strictly between white and the pressed tint.
    // Two more bring the time to 0.15 s, by which it must have arrived.
    RunFrames(1, 0.05f);
    const Color half = b.image->tint();
    EXPECT_LT(half.r, 1.0f);
    EXPECT_GT(half.r, 0.784f);
    RunFrames(2, 0.05f);
    EXPECT_NEAR(b.image->tint().r, 0.784f, 1e-4f);
    Release();
    RunFrames(4, 0.05f);
    EXPECT_EQ(b.image->tint(), Color::White());
    b.button->SetInteractable(false);
    RunFrames(4, 0.05f);
    EXPECT_NEAR(b.image->tint().a, 0.502f, 1e-4f);
}

TEST_F(RoutingTest, AWorldSpaceButtonIsHitThroughItsCamera) {
    GameObject& eye = engine().CreateObject("Eye");
    auto& camera = eye.AddComponent<Camera>();
    camera.SetFieldOfView(60);
    // A 1 m x 1 m monitor 2 m ahead, 100 units to the metre.
    GameObject& monitor = engine().CreateUiObject("Monitor");
    auto& canvas = monitor.AddComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::WorldSpace);
    canvas.SetWorldCamera(camera);
    auto& rect = dynamic_cast<RectTransform&>(monitor.transform());
    rect.SetSizeDelta({100, 100});
    rect.SetPosition({0, 0, 2});
    // 100 units * 0.01 make 1 m. The button's 50 to 100 units then span x 0 to 0.5 m, so 0.25 is
    // its middle, while -0.25 falls on the half that has no graphic.
    rect.SetLocalScale({0.01f, 0.01f, 0.01f});
    Clickable& right = MakeButton("Right half", monitor.transform(), {50, 0}, {50, 100});
    Frame();

    const glm::vec3 aim = camera.WorldToScreenPoint({0.25f, 0, 2});
    Tap({aim.x, aim.y});
    EXPECT_EQ(right.clicks, 1);
    const glm::vec3 left = camera.WorldToScreenPoint({-0.25f, 0, 2});
    Tap({left.x, left.y});
    EXPECT_EQ(right.clicks, 1);
    EXPECT_TRUE(events().IsPointerOverUI(glm::vec2(aim)));
    EXPECT_FALSE(events().IsPointerOverUI(glm::vec2(left)));

    Rect onScreen;
    // The monitor faces the camera squarely, so perspective only scales it and the button's centre
    // on the screen is where its middle projects.
    ASSERT_TRUE(UiSystem::ScreenRectOf(dynamic_cast<RectTransform&>(right.object->transform()), onScreen));
    EXPECT_NEAR(onScreen.center().x, aim.x, 0.5f);
    EXPECT_NEAR(onScreen.center().y, aim.y, 0.5f);
}

}  // namespace
}  // namespace kiln::ui::testing
