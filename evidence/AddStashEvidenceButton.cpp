#include "evidence/AddStashEvidenceButton.h"

namespace wispdeck {

// Stubs until the slots land.
void AddStashEvidenceButton::Start() {}
void AddStashEvidenceButton::Update() {}
void AddStashEvidenceButton::OnDestroy() {}
void AddStashEvidenceButton::Reset() {}
void AddStashEvidenceButton::AddEvidence() {}
void AddStashEvidenceButton::ClearPreview() {}
void AddStashEvidenceButton::ReleaseOwnedAssets() {}

}  // namespace wispdeck
