#pragma once

#include "engine/core/Component.h"

namespace wispdeck {

// The placed equipment desk. For now only what the game state calls; the desk itself grows here.
class ToolDesk : public kiln::Component {
public:
    // Rebuilds the desk's evidence props from the save's desk list, which was replaced or changed.
    void UpdateEvidence();

    // How many times the props were rebuilt, so callers' tests can tell.
    int evidenceRebuilds() const { return evidenceRebuilds_; }

private:
    int evidenceRebuilds_ = 0;
};

}  // namespace wispdeck
