#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"

namespace kiln {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace kiln

namespace wispdeck {

class AddStashEvidenceButton;
class Controller;
class SaveManager;

// The analyze app: one evidence under timed analysis for the standing request, paid in money and
// experience once the game clock has run the analysis time; a ticket or banked time shortens it.
class AnalyzeUI : public kiln::Component {
public:
    kiln::Ref<SaveManager> saveScript;
    std::string analysisMessage;  // the standing request's id; empty for none
    kiln::Ref<Controller> controlScript;
    kiln::Ref<AddStashEvidenceButton> submitButton;
    kiln::Ref<kiln::ui::Image> collectButton;
    kiln::Ref<kiln::ui::Text> collectText;
    kiln::Color readyColor;
    kiln::Color notReadyColor;
    kiln::Template rewardSound;
    kiln::Ref<kiln::GameObject> skipTicketButton;
    kiln::Ref<kiln::GameObject> skipTimeButton;
    kiln::Ref<kiln::ui::Text> neededTimeText;
    kiln::Ref<kiln::ui::Text> remainingTicketText;
    kiln::Ref<kiln::ui::Text> remainingTimeText;
    kiln::Ref<kiln::GameObject> timeHand;
    kiln::Ref<kiln::ui::Image> timeFill;
    kiln::Ref<kiln::ui::Text> bonusText;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // The buttons' handlers.
    void Collect();
    void UseTicket();
    void UseTime();
    void RequestReview() {}

    // --- analysis (AnalyzeUI*.cpp) ---------------------------------------------------------------------
};

}  // namespace wispdeck
