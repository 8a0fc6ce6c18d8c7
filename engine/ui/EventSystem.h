#pragma once

#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Touch.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiTree.h"

namespace kiln {
class Engine;
class RectTransform;
}  // namespace kiln

namespace kiln::ui {

class UiSystem;

// Routes this frame's touches to the interface at the UI stage of the frame. A touch is taken by the
// topmost graphic under it that takes touches (see UiTree::Raycast), even when the button there, or a
// canvas group above it, is not interactable; then nothing is pressed. A finger coming down presses the
// first object up from that graphic that handles presses (or clicks); lifting it releases that object and
// clicks it when the finger is over the same object again. A finger that moves past the drag threshold
// starts dragging the first object up from where it came down that handles drags; when that is not the
// pressed object, the press is let go without a click (a button inside a scrolled list).
class EventSystem {
public:
    EventSystem(Engine& engine, UiSystem& ui);

    // Pixels a finger moves before a drag starts.
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels > 0 ? pixels : 0; }

    // Whether a graphic that takes touches lies under the touch. For a finger routed this frame this is
    // what routing saw, so a tap that closed a panel still counts as over the interface for the rest of
    // the frame; any other touch is looked up now.
    bool IsPointerOverUI(const Touch& touch);
    bool IsPointerOverUI(glm::vec2 screenPoint);
    // The object whose graphic takes a touch at the point, or null.
    GameObject* RaycastObject(glm::vec2 screenPoint);

    // A screen point in a rect transform's own space, through the camera for a world-space canvas (null
    // for screen space). False when the point's ray misses the rectangle's plane.
    static bool ScreenPointToLocal(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera,
                                   glm::vec2& local);

    // The UI stage: routes the touches of this frame.
    void Route(const std::vector<Touch>& touches);
    // Fingers this system is following (down on the interface or not).
    std::size_t trackedFingers() const { return pointers_.size(); }

private:
    struct Pointer {
        PointerEventData data;
    };

    void Began(Pointer& pointer, const Touch& touch, const UiHit& hit);
    void Moved(Pointer& pointer, const Touch& touch, const UiHit& hit);
    void Ended(Pointer& pointer, bool canceled, const UiHit& hit);
    void Execute(GameObject* target, unsigned event, PointerEventData& data);
    // The first object from `start` up that has an active, enabled handler of the event.
    static GameObject* FindHandler(GameObject* start, unsigned event);

    Engine& engine_;
    UiSystem& ui_;
    float dragThreshold_ = 10;
    std::unordered_map<int, Pointer> pointers_;
    std::unordered_map<int, bool> overThisFrame_;
    std::int64_t routedFrame_ = -1;
    UiTree routeTree_;
};

}  // namespace kiln::ui
