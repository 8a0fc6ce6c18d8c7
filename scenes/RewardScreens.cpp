/*
 * Builds the daily reward and review request screens, each a panel with its script component, a
 * title, buttons and a close control that goes back to the "default" menu. The daily builder also
 * stores the step images, the claim button, the message panel and the close button in
 * DailyReward's fields, so that the script can reach them. The review script only has its methods
 * bound to the three buttons.
 */
#include "scenes/PhoneScreens.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "phone/DailyReward.h"
#include "phone/ReviewRequestWindow.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/ScreenWidgets.h"

namespace wispdeck {
namespace {

using namespace screen_widgets;

const kiln::Color kRewardBackground{0.10f, 0.08f, 0.16f, 1};
const kiln::Color kComeBackColor{0.18f, 0.15f, 0.28f, 1};
const kiln::Color kStepColor{1, 1, 1, 1};

}  // namespace

kiln::GameObject& BuildDailyScreen(kiln::Scene& /*scene*/, kiln::GameObject& parent,
                                   const PhoneScreenRefs& refs) {
    kiln::GameObject& object = Screen(parent, "daily", kRewardBackground);
    auto& daily = object.AddComponent<DailyReward>();
    Title(object, "Daily Reward");

    const std::array<const char*, DailyReward::kSteps> captions = {"+100 XP", "+1h Skip", "+2h Skip",
                                                                   "+100 $", "+2 Tickets"};
    const std::array<std::string_view, DailyReward::kSteps> art = {"xp", "skip", "skip", "coin", "ticket"};
    // The three arrays run in parallel, one entry per step. Should kSteps grow past five without
    // new entries here, the missing ones would be null pointers and the loop would dereference
    // them.
    const std::array<kiln::Ref<kiln::ui::Image>*, DailyReward::kSteps> steps = {
        &daily.reward1, &daily.reward2, &daily.reward3, &daily.reward4, &daily.reward5};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Centres fall at x = 140, 340, 540, 740 and 940; at 180 wide the panels leave gaps of 20.
        // Each caption is centred 150 lower, so its top edge at 1590 clears the panel's bottom
        // edge at 1610.
        const glm::vec2 centre{140 + 200 * static_cast<float>(i), 1700};
        kiln::GameObject& step =
            Panel(object, "reward" + std::to_string(i + 1), At(centre, {180, 180}), kStepColor, art[i]);
        *steps[i] = step.GetComponent<kiln::ui::Image>();
        kiln::ui::Text& caption = Label(object, "caption" + std::to_string(i + 1), captions[i],
                                        At(centre - glm::vec2(0, 150), {190, 80}), 30);
        caption.SetResizeTextForBestFit(true);
        caption.SetResizeTextMaxSize(30);
    }

    kiln::ui::Button& claim =
        PushButton(object, "ClaimReward", "Claim x2 Reward", Row(5), Bound(daily, &DailyReward::ClaimReward));
    daily.claimButton = claim;
    daily.claimButtonText = LabelOf(claim);

    kiln::GameObject& comeBack = Panel(object, "comeBack", At({540, 1000}, {900, 300}), kComeBackColor);
    // Coordinates here count from the panel's own lower left corner, so (450, 150) is the middle
    // of its 900 by 300.
    Label(comeBack, "text", "Come back tomorrow for your next reward!", At({450, 150}, {860, 260}));
    comeBack.SetActive(false);
    daily.comeBack = comeBack;

    kiln::ui::Button& close = CloseControl(object, ShowMenu(refs, "default"));
    close.gameObject().SetActive(false);  // shown once the reward is claimed
    daily.closeButton = close;
    return object;
}

kiln::GameObject& BuildReviewScreen(kiln::Scene& /*scene*/, kiln::GameObject& parent,
                                    const PhoneScreenRefs& refs) {
    kiln::GameObject& object = Screen(parent, "review", kRewardBackground);
    auto& review = object.AddComponent<ReviewRequestWindow>();
    Title(object, "Enjoying Wispdeck?");
    Label(object, "text", "A review helps other ghost hunters find us. Tell us what you think!",
          At({540, 1850}, {900, 400}));
    PushButton(object, "RequestReview", "Write a Review", Row(3),
               Bound(review, &ReviewRequestWindow::RequestReview));
    PushButton(object, "SendEmail", "E-mail Us", Row(4), Bound(review, &ReviewRequestWindow::SendEmail));
    PushButton(object, "OpenDiscord", "Join our Discord", Row(5),
               Bound(review, &ReviewRequestWindow::OpenDiscord));
    CloseControl(object, ShowMenu(refs, "default"));
    return object;
}

}  // namespace wispdeck
