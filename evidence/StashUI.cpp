#include "evidence/StashUI.h"

namespace wispdeck {

// Stubs until the stash lands.
void StashUI::Start() {}
void StashUI::OnEnable() {}

}  // namespace wispdeck
