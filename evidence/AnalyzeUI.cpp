#include "evidence/AnalyzeUI.h"

namespace wispdeck {

// Stubs until the analysis lands.
void AnalyzeUI::Start() {}
void AnalyzeUI::OnEnable() {}
void AnalyzeUI::Update() {}
void AnalyzeUI::Collect() {}
void AnalyzeUI::UseTicket() {}
void AnalyzeUI::UseTime() {}

}  // namespace wispdeck
