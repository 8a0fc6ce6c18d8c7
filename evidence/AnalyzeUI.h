#pragma once

#include <cstdint>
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
struct Evidence;
struct Message;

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
    static constexpr std::int64_t kAnalysisTicks = 144'000'000'000;      // 4 hours
    static constexpr std::int64_t kTutorialAnalysisTicks = 150'000'000;  // 15 seconds
    static constexpr std::int64_t kDialFullTicks = 432'000'000'000;      // 12 hours of banked time
    static constexpr int kTutorialReward = 500;
    static constexpr const char* kStandingRequest = "Serial";

    // What collecting `evidence` pays, in money and in experience alike: its score times `multiplier`,
    // rounded half to even, doubled for the bonus type, held in [0, INT_MAX]. The playback screens'
    // estimate reads the same figure.
    static int Reward(Evidence& evidence, float multiplier, bool bonus);

private:
    SaveManager* Save();
    // The standing request analysisMessage names; null when it names none.
    Message* Standing();
    // The first request named "Serial", which then becomes analysisMessage; null when there is none.
    Message* AdoptStanding();
    void StartAnalysis(SaveManager& save, Message& standing);
    void FillSlot(SaveManager& save);
    void ShowRunning(const SaveManager& save, const Message& standing, std::int64_t now);
    // False when the analysed evidence is gone and the request was cleared.
    bool ShowReady(SaveManager& save, Message& standing);
    void Pay(SaveManager& save, Evidence& evidence);
    void Refuse(const std::string& text);
};

}  // namespace wispdeck
