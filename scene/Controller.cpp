#include "scene/Controller.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace wispdeck {

std::string Controller::GetRandomEvidenceType() {
    static constexpr std::array<const char*, 8> kTypes = {"clipboard", "handprint", "ghost", "ghostorb",
                                                          "thrown",    "photo",     "video", "sound"};
    return kTypes[static_cast<std::size_t>(engine().random().Range(0, 8))];
}

void Controller::UndoAllParanormal(const std::vector<EvidenceCapture::FocalEvidence>& evidences) {
    // The ghost's phenomena live in the scene, which does not exist yet: nothing to clear.
    static_cast<void>(evidences);
}

}  // namespace wispdeck
