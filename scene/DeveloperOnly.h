#pragma once

#include "engine/core/Component.h"

namespace wispdeck {

// Keeps its object only in developer runs (a debug build or the editor) when enabledInDeveloper is set,
// and only in release runs when it is not.
class DeveloperOnly : public kiln::Component {
public:
    bool enabledInDeveloper = false;

    void Awake() override;
};

}  // namespace wispdeck
