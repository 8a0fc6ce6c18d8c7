#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace wispdeck::PhoneWidgets {

// The phone's look until its art lands: plain coloured rectangles and the interface's default font.
inline constexpr kiln::Color kPanelColor{0.08f, 0.09f, 0.12f, 0.94f};
inline constexpr kiln::Color kButtonColor{0.22f, 0.25f, 0.33f, 1};
inline constexpr kiln::Color kTextColor{0.93f, 0.95f, 1, 1};

// A UI object under `parent` with its anchors, pivot, position and size in canvas units.
kiln::GameObject& Rect(kiln::GameObject& parent, std::string name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                       glm::vec2 position, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});
kiln::RectTransform& RectOf(kiln::GameObject& object);
// A rectangle stretched over its whole parent.
kiln::GameObject& Fill(kiln::GameObject& parent, std::string name);
kiln::ui::Text& Label(kiln::GameObject& parent, std::string name, const std::string& text,
                      glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size,
                      int fontSize);
// A button with a centred caption; `click` runs on each press.
kiln::ui::Button& Button(kiln::GameObject& parent, std::string name, const std::string& caption,
                         glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::function<void()> click);

}  // namespace wispdeck::PhoneWidgets
