/*
 * Sets up the engine, touch input, interface system and box fonts that interface tests share, and
 * builds canvases and rectangles for them. Input helpers only change the touch state, and a frame
 * has to run before anything reacts to it. Draw lays out first and then paints into the fixture's
 * own image.
 */
#include "tests/engine/ui/UiTest.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace kiln::ui::testing {

UiTest::UiTest() {
    touches_ = &engine().Install(std::make_unique<TouchInput>());
    ui_ = &engine().Install(std::make_unique<UiSystem>(engine()));
    boxFont_ = engine().CreateAsset<Font>(std::make_shared<BoxFace>(0.4f), std::make_shared<BoxFace>(0.5f));
    ui_->SetDefaultFont(boxFont_);
    SetScreen(1080, 2400);
    ui_->SetScreenTarget(&screen_);
}

void UiTest::SetScreen(int width, int height, std::uint32_t fill) {
    engine().screen().SetSize(width, height);
    screen_.Resize(width, height, fill);
}

void UiTest::ClearScreen(std::uint32_t fill) {
    screen_.Fill(fill);
}

Canvas& UiTest::MakeCanvas(std::string name, int sortingOrder) {
    GameObject& object = engine().CreateUiObject(std::move(name));
    auto& canvas = object.AddComponent<Canvas>();
    // The reference is read once, here, so a later SetScreen changes the canvas's scale.
    canvas.SetReferenceResolution(
        {static_cast<float>(engine().screen().width()), static_cast<float>(engine().screen().height())});
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

GameObject& UiTest::MakeRect(std::string name, Transform& parent, glm::vec2 corner, glm::vec2 size) {
    GameObject& object = engine().CreateUiObject(std::move(name));
    object.transform().SetParent(&parent, false);
    auto& rect = dynamic_cast<RectTransform&>(object.transform());
    // With both anchors and the pivot at the lower left, the size delta is the plain size and the
    // anchored position is the corner.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(corner);
    return object;
}

void UiTest::Press(glm::vec2 at, int finger) {
    touches_->Press(finger, at);
}
void UiTest::MoveTo(glm::vec2 at, int finger) {
    touches_->Move(finger, at);
}
void UiTest::Release(int finger) {
    touches_->Release(finger);
}

void UiTest::Tap(glm::vec2 at) {
    Press(at);
    // Without a frame between them, press and release would fall into the same one.
    Frame();
    Release();
    Frame();
}

void UiTest::Draw() {
    ui_->Layout();
    ui_->Draw(screen_);
}

}  // namespace kiln::ui::testing
