/*
 * Makes the basic interface pieces out of engine components: placed rectangles, text labels and
 * captioned buttons. Each piece starts in Rect, which creates the object under its parent and sets
 * its layout; Label and Button then add their components to it. Nothing is kept here; callers get
 * references to what was created under the parent they passed.
 */
#include "scenes/PhoneWidgets.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/TextAnchor.h"

namespace wispdeck::PhoneWidgets {

kiln::RectTransform& RectOf(kiln::GameObject& object) {
    // The cast is to a reference, so an object whose transform is no RectTransform throws
    // std::bad_cast instead of giving null.
    return dynamic_cast<kiln::RectTransform&>(object.transform());
}

kiln::GameObject& Rect(kiln::GameObject& parent, std::string name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                       glm::vec2 position, glm::vec2 size, glm::vec2 pivot) {
    kiln::GameObject& object = parent.engine().CreateUiObject(std::move(name));
    object.transform().SetParent(&parent.transform(), false);
    kiln::RectTransform& rect = RectOf(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

kiln::GameObject& Fill(kiln::GameObject& parent, std::string name) {
    return Rect(parent, std::move(name), {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

kiln::ui::Text& Label(kiln::GameObject& parent, std::string name, const std::string& text,
                      glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size,
                      int fontSize) {
    auto& label =
        Rect(parent, std::move(name), anchorMin, anchorMax, position, size).AddComponent<kiln::ui::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(kTextColor);
    label.SetAlignment(kiln::TextAnchor::MiddleCenter);
    return label;
}

kiln::ui::Button& Button(kiln::GameObject& parent, std::string name, const std::string& caption,
                         glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::function<void()> click) {
    // One anchor serves as both corners, so `size` is the button's real size and not an addition
    // to the parent's.
    kiln::GameObject& object = Rect(parent, std::move(name), anchor, anchor, position, size);
    object.AddComponent<kiln::ui::Image>().SetColor(kButtonColor);
    auto& button = object.AddComponent<kiln::ui::Button>();
    if (click) {
        button.onClick().AddPersistentListener(std::move(click));
    }
    if (!caption.empty()) {
        auto& label = Label(object, "Text", caption, {0, 0}, {1, 1}, {0, 0}, {0, 0}, 44);
        // The caption covers the whole button, so it has to let touches through to the Image and
        // Button beneath it.
        label.SetRaycastTarget(false);
    }
    return button;
}

}  // namespace wispdeck::PhoneWidgets
