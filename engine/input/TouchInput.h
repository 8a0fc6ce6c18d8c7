#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Service.h"
#include "engine/input/Touch.h"

namespace kiln {

// The per-frame touch list. Backends (the window's mouse, a headless script, tests) report what fingers
// do between frames; at the next BeginFrame those reports become this frame's phases, and the list then
// stays the same for the whole frame. A finger that goes down and up between two frames is not lost: it
// reads Began in one frame and Ended in the next. An ended or cancelled touch is still listed in the
// frame of its end and gone in the frame after.
class TouchInput : public Service {
public:
    // Positions are screen pixels from the bottom left, y up.
    void Press(int fingerId, glm::vec2 position);
    void Move(int fingerId, glm::vec2 position);
    void Release(int fingerId);
    void Release(int fingerId, glm::vec2 position);
    void Cancel(int fingerId);
    // Every finger down is cancelled, as when the window loses focus.
    void CancelAll();

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Throws std::out_of_range for an index outside [0, touchCount()).
    const Touch& GetTouch(int index) const;
    // This frame's touch of that finger, or null.
    const Touch* FindTouch(int fingerId) const;

    ServiceOrder order() const override { return ServiceOrder::Touches; }
    void BeginFrame() override;

private:
    enum class EventKind { Press, Move, Release, Cancel };
    struct Event {
        EventKind kind;
        int fingerId;
        glm::vec2 position;
    };
    struct Finger {
        int id = 0;
        glm::vec2 position{0, 0};
        glm::vec2 framePosition{0, 0};  // where the previous frame saw it
        bool began = false;
        bool ended = false;
        TouchPhase endPhase = TouchPhase::Ended;
    };

    Finger* FindFinger(int fingerId);
    // Applies one event; false when the finger's phase is already decided for this frame, so the event
    // must wait for the next one.
    bool Apply(const Event& event, std::vector<int>& decided);

    std::vector<Event> pending_;
    std::vector<Finger> fingers_;  // in the order they went down
    std::vector<Touch> touches_;
};

}  // namespace kiln
