#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "evidence/EvidenceCapture.h"

namespace wispdeck {

class MainUI;
class SaveManager;
class ToolDesk;

// The hub of the game scene. For now only the members the game state uses; the hub grows here.
class Controller : public kiln::Component {
public:
    kiln::Ref<SaveManager> saveScript;
    kiln::Ref<MainUI> mainUI;
    bool toolDeskSpawned = false;
    kiln::Ref<ToolDesk> toolDeskScript;
    bool testMode = false;  // the developer switch of the debug settings screen

    // One of the eight evidence types a bonus can name, each as likely.
    std::string GetRandomEvidenceType();
    // Clears the phenomena a new capture caught from the scene.
    void UndoAllParanormal(const std::vector<EvidenceCapture::FocalEvidence>& evidences);
};

}  // namespace wispdeck
