/*
 * Counts the calls to UpdateEvidence, which evidenceRebuilds() reports.
 */
#include "scene/ToolDesk.h"

namespace wispdeck {

void ToolDesk::UpdateEvidence() {
    ++evidenceRebuilds_;
}

}  // namespace wispdeck
