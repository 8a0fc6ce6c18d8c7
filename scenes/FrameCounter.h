#pragma once

#include "engine/core/Component.h"

namespace wispdeck {

// Counts the frames the start scene ran and says so at quit: the smallest proof that a run went
// through the whole loop and ended through OnApplicationQuit.
class FrameCounter : public kiln::Component {
public:
    void Update() override { ++updates_; }
    void OnApplicationQuit() override;
    int updates() const { return updates_; }

private:
    int updates_ = 0;
};

}  // namespace wispdeck
