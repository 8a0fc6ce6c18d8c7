/*
 * Turns each frame's touches into press, click and drag events on interface objects. Route
 * raycasts every touch and passes it to Began, Moved or Ended, which keep one Pointer per finger
 * from its first contact to its release. FindHandler climbs from the object hit to the nearest one
 * that takes an event, and Execute delivers the event to that object's components. The press and
 * drag targets are fixed at first contact, so later events go to them wherever the finger moves.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace kiln::ui {

namespace {

// The event must be declared in pointerEvents as well as overridden, and a disabled component
// counts as not handling it.
bool Handles(Component& component, unsigned event) {
    auto* handler = dynamic_cast<PointerHandler*>(&component);
    return handler != nullptr && (handler->pointerEvents() & event) != 0 && component.isActiveAndEnabled();
}

void Deliver(PointerHandler& handler, unsigned event, PointerEventData& data) {
    switch (event) {
        case PointerHandler::kDown:
            handler.OnPointerDown(data);
            return;
        case PointerHandler::kUp:
            handler.OnPointerUp(data);
            return;
        case PointerHandler::kClick:
            handler.OnPointerClick(data);
            return;
        case PointerHandler::kInitializePotentialDrag:
            handler.OnInitializePotentialDrag(data);
            return;
        case PointerHandler::kBeginDrag:
            handler.OnBeginDrag(data);
            return;
        case PointerHandler::kDrag:
            handler.OnDrag(data);
            return;
        case PointerHandler::kEndDrag:
            handler.OnEndDrag(data);
            return;
        default:
            return;
    }
}

}  // namespace

EventSystem::EventSystem(Engine& engine, UiSystem& ui) : engine_(engine), ui_(ui) {}

GameObject* EventSystem::FindHandler(GameObject* start, unsigned event) {
    // The search includes the start object, so a touch on a button's label finds the button above
    // it.
    for (GameObject* at = start; at != nullptr; at = at->parentObject()) {
        for (const auto& component : at->components()) {
            if (Handles(*component, event)) {
                return at;
            }
        }
    }
    return nullptr;
}

void EventSystem::Execute(GameObject* target, unsigned event, PointerEventData& data) {
    if (target == nullptr) {
        return;
    }
    // A handler may add components; deliver to the ones there now.
    std::vector<Component*> components;
    for (const auto& component : target->components()) {
        components.push_back(component.get());
    }
    for (Component* component : components) {
        // Asked again for each component, because a handler that ran just before may have disabled
        // this one.
        if (!Handles(*component, event)) {
            continue;
        }
        auto& handler = dynamic_cast<PointerHandler&>(*component);
        engine_.SafeCall(*component, [&] { Deliver(handler, event, data); });
    }
}

bool EventSystem::IsPointerOverUI(const Touch& touch) {
    // Once a frame is routed, its stored answer is used: a tap that closed a panel still counts as
    // over the interface for code that asks later that frame. A finger not stored yet gets a fresh
    // raycast.
    if (routedFrame_ == engine_.time().frameCount()) {
        if (auto it = overThisFrame_.find(touch.fingerId); it != overThisFrame_.end()) {
            return it->second;
        }
    }
    return IsPointerOverUI(touch.position);
}

bool EventSystem::IsPointerOverUI(glm::vec2 screenPoint) {
    return static_cast<bool>(ui_.BuildHitTree().Raycast(screenPoint));
}

GameObject* EventSystem::RaycastObject(glm::vec2 screenPoint) {
    const UiHit hit = ui_.BuildHitTree().Raycast(screenPoint);
    return hit ? hit.node->object : nullptr;
}

bool EventSystem::ScreenPointToLocal(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera,
                                     glm::vec2& local) {
    // Screen-space canvases sit in the plane z = 0 with world units of screen pixels; look along +z.
    Ray ray{{screenPoint.x, screenPoint.y, -1}, {0, 0, 1}};
    if (camera != nullptr) {
        ray = camera->ScreenPointToRay(screenPoint);
    }
    const glm::mat4 toLocal = rect.worldToLocalMatrix();
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1));
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0));
    // The ray runs along the rectangle's plane, so there is no single point where they meet.
    if (std::fabs(direction.z) < 1e-12f) {
        return false;
    }
    // Solves origin.z + t * direction.z = 0, the local plane of the rectangle. Without a camera,
    // an unscaled rectangle at z = 0 gives origin.z = -1, direction.z = 1 and t = 1.
    const float t = -origin.z / direction.z;
    // A negative t lies behind the camera. Without a camera the ray only stands for a line through
    // the screen point, so either direction will do.
    if (!std::isfinite(t) || (camera != nullptr && t < 0)) {
        return false;
    }
    local = glm::vec2(origin + direction * t);
    return true;
}

void EventSystem::Route(const std::vector<Touch>& touches) {
    // With no touches and no finger held there is nothing to deliver, so the tree is not built;
    // last frame's answers are still dropped.
    if (touches.empty() && pointers_.empty()) {
        routedFrame_ = engine_.time().frameCount();
        overThisFrame_.clear();
        return;
    }
    // A tree of its own: a listener that asks IsPointerOverUI rebuilds the shared one mid-route.
    ui_.BuildTree(routeTree_);
    const UiTree& tree = routeTree_;
    routedFrame_ = engine_.time().frameCount();
    overThisFrame_.clear();
    std::vector<int> seen;
    for (const Touch& touch : touches) {
        const UiHit hit = tree.Raycast(touch.position);
        overThisFrame_[touch.fingerId] = static_cast<bool>(hit);
        seen.push_back(touch.fingerId);
        auto found = pointers_.find(touch.fingerId);
        switch (touch.phase) {
            case TouchPhase::Began: {
                if (found != pointers_.end()) {
                    // A finger that never reported its end: let the old press go first.
                    Ended(found->second, true, {});
                    pointers_.erase(found);
                }
                // Only this phase creates a pointer, and it does so even when nothing was hit. A
                // finger that lands on empty space and slides onto a button therefore does not
                // press it.
                Began(pointers_[touch.fingerId], touch, hit);
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (found != pointers_.end()) {
                    Moved(found->second, touch, hit);
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (found != pointers_.end()) {
                    // The last position is applied before the release, so the final stretch of a
                    // drag is delivered. A quick flick that first passes the threshold here
                    // becomes a drag as well.
                    Moved(found->second, touch, hit);
                    Ended(found->second, touch.phase == TouchPhase::Canceled, hit);
                    pointers_.erase(found);
                }
                break;
        }
    }
    // Fingers that left the list without an end (the input was reset) are let go without a click.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        // Compares by finger id, so a finger that is resting but still listed is kept.
        if (std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            Ended(it->second, true, {});
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
}

void EventSystem::Began(Pointer& pointer, const Touch& touch, const UiHit& hit) {
    PointerEventData& data = pointer.data;
    data = PointerEventData{};
    data.fingerId = touch.fingerId;
    data.position = touch.position;
    data.pressPosition = touch.position;
    data.eligibleForClick = true;
    if (!hit) {
        return;
    }
    GameObject* object = hit.node->object;
    data.hitObject = object;
    data.pressHitObject = object;
    data.eventCamera = hit.camera;
    GameObject* press = FindHandler(object, PointerHandler::kDown);
    if (press == nullptr) {
        // An object that takes only clicks still has to be remembered as pressed, or Ended could
        // not match it. The press event sent next skips it, as Execute checks each component.
        press = FindHandler(object, PointerHandler::kClick);
    }
    data.pointerPress = press;
    Execute(press, PointerHandler::kDown, data);
    // Looked up apart from the press target, so a button inside a scrolling area can take the
    // press while the area waits for a drag.
    GameObject* drag = FindHandler(object, PointerHandler::kDrag);
    data.pointerDrag = drag;
    Execute(drag, PointerHandler::kInitializePotentialDrag, data);
}

void EventSystem::Moved(Pointer& pointer, const Touch& touch, const UiHit& hit) {
    PointerEventData& data = pointer.data;
    // The delta counts from the last report, not from the press. If the threshold were 10, reports
    // at 6 and then 12 along one axis would start the drag on the second, with a delta of 6.
    data.delta = touch.position - data.position;
    data.position = touch.position;
    data.hitObject = hit ? hit.node->object : nullptr;
    GameObject* drag = data.pointerDrag.get();
    if (drag == nullptr) {
        return;
    }
    if (!data.dragging && glm::length(data.position - data.pressPosition) >= dragThreshold_) {
        data.dragging = true;
        Execute(drag, PointerHandler::kBeginDrag, data);
        GameObject* press = data.pointerPress.get();
        // When another object takes over the drag, the pressed one gets its release now and loses
        // the click; clearing it keeps Ended from releasing it twice. An object that handles both
        // stays pressed and can still be clicked.
        if (press != drag) {
            Execute(press, PointerHandler::kUp, data);
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
        }
    }
    // Begin and the first drag event can come in the same report; a resting finger sends none.
    if (data.dragging && data.delta != glm::vec2(0)) {
        Execute(drag, PointerHandler::kDrag, data);
    }
}

void EventSystem::Ended(Pointer& pointer, bool canceled, const UiHit& hit) {
    PointerEventData& data = pointer.data;
    if (GameObject* press = data.pointerPress.get()) {
        Execute(press, PointerHandler::kUp, data);
        // Compares the objects that handle the click, not the ones hit: pressing a button's label
        // and lifting over its icon still clicks. An object destroyed meanwhile reads as null
        // above and gets nothing.
        GameObject* over = hit ? FindHandler(hit.node->object, PointerHandler::kClick) : nullptr;
        if (!canceled && data.eligibleForClick && over == press) {
            Execute(press, PointerHandler::kClick, data);
        }
    }
    if (GameObject* drag = data.pointerDrag.get(); drag != nullptr && data.dragging) {
        // Sent for a canceled touch too, so each drag that began is ended as long as its target
        // exists.
        Execute(drag, PointerHandler::kEndDrag, data);
    }
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
}

}  // namespace kiln::ui
