#pragma once

#include <string_view>

#include <glm/vec2.hpp>

namespace kiln {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

std::string_view TouchPhaseName(TouchPhase phase);

// One finger on the screen during one frame. Positions are screen pixels from the bottom left, y up.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0, 0};
    glm::vec2 deltaPosition{0, 0};  // since the previous frame; zero in the frame the finger came down
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace kiln
