#pragma once

#include "engine/core/Component.h"

namespace wispdeck {

// Keeps its object only inside the editor when enabledInEditor is set, and only outside it when it is not.
class EditorOnly : public kiln::Component {
public:
    bool enabledInEditor = false;

    void Awake() override;
};

}  // namespace wispdeck
