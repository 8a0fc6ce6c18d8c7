#pragma once

#include "engine/ui/PointerEventData.h"

namespace kiln::ui {

// What a component does with touches. The event system sends each event to the components of the first
// object, from the touched graphic up through its parents, that handle that kind of event and are enabled
// on an active object. A component lists the kinds it handles in pointerEvents().
class PointerHandler {
public:
    enum Events : unsigned {
        kDown = 1u << 0,
        kUp = 1u << 1,
        kClick = 1u << 2,
        kInitializePotentialDrag = 1u << 3,
        kBeginDrag = 1u << 4,
        kDrag = 1u << 5,
        kEndDrag = 1u << 6,
    };

    virtual ~PointerHandler() = default;

    virtual unsigned pointerEvents() const = 0;

    virtual void OnPointerDown(PointerEventData& /*event*/) {}
    virtual void OnPointerUp(PointerEventData& /*event*/) {}
    // A release over the object that took the press.
    virtual void OnPointerClick(PointerEventData& /*event*/) {}
    virtual void OnInitializePotentialDrag(PointerEventData& /*event*/) {}
    virtual void OnBeginDrag(PointerEventData& /*event*/) {}
    virtual void OnDrag(PointerEventData& /*event*/) {}
    virtual void OnEndDrag(PointerEventData& /*event*/) {}
};

}  // namespace kiln::ui
