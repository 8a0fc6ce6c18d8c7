#pragma once

#include "engine/core/ServiceOrder.h"

namespace kiln {

// A module's service on the Engine (physics, renderer, UI, audio, input, AR, device, file tasks). The
// Engine calls each hook at its stage of the frame, services by their order (ties in install order), and
// destroys them in the reverse of that order.
class Service {
public:
    Service() = default;
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;
    virtual ~Service() = default;

    // Where its hooks run within each stage; read once, when it is installed.
    virtual ServiceOrder order() const = 0;

    // Stage 1: poll input and sensors, advance the AR session, hand over background results.
    virtual void BeginFrame() {}
    // Stage 2, after each fixed step's FixedUpdate: the physics step and its callbacks.
    virtual void FixedStep(float /*step*/) {}
    // Stage 3, before Update: UI event routing for this frame's touches.
    virtual void RouteInput() {}
    // Stage 3, after LateUpdate: the UI layout pass.
    virtual void LateFrame() {}
    // Stage 5.
    virtual void Render() {}
    // After OnApplicationQuit: finish what must finish (pending file tasks) before the process exits.
    virtual void Shutdown() {}
};

}  // namespace kiln
