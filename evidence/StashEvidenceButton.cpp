#include "evidence/StashEvidenceButton.h"

namespace wispdeck {

// Stubs until the stash lands.
void StashEvidenceButton::Start() {}
void StashEvidenceButton::Update() {}
void StashEvidenceButton::OnDestroy() {}
void StashEvidenceButton::OpenEvidence() {}

}  // namespace wispdeck
