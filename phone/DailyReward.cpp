/*
 * Runs one showing of the reward screen from two fields, timer and claimed, which OnEnable resets.
 * Update redraws the buttons and the five step images from them and from the save's
 * nextDailyReward. ClaimReward pays that step, advances it and writes the save.
 */
#include "phone/DailyReward.h"

#include "engine/core/Engine.h"
#include "state/FindSaveManager.h"
#include "state/Reward.h"
#include "state/SaveManager.h"
#include "state/TimeManager.h"

namespace wispdeck {
namespace {

const kiln::Color kClaimedColor{0.5f, 0.5f, 0.5f, 1};
const kiln::Color kTodayColor{1, 0.92156863f, 0.015686275f, 1};
const kiln::Color kComingColor{1, 1, 1, 1};
constexpr float kTodayScale = 1.1f;

// Update calls this every frame, so SetActive is reached only when the state really changes.
void Show(kiln::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

// Skip time is counted in ticks: an hour is 3,600 s of 10,000,000 ticks, so step 2 adds
// 72,000,000,000.
void Pay(GameData& data, int step) {
    switch (step) {
        case 0:
            AddReward(data.experience, 100);
            break;
        case 1:
            AddReward(data.skipTime, DailyReward::kHourTicks);
            break;
        case 2:
            AddReward(data.skipTime, 2 * DailyReward::kHourTicks);
            break;
        case 3:
            AddReward(data.money, 100);
            break;
        case 4:
            AddReward(data.skipTickets, 2);
            break;
        default:
            break;  // a step out of the streak pays nothing; the step count starts over below
    }
}

}  // namespace

void DailyReward::Start() {
    Save();
}

SaveManager* DailyReward::Save() {
    return FindSaveManager(engine(), saveScript);
}

void DailyReward::OnEnable() {
    timer = 0;
    claimed = false;
}

void DailyReward::Update() {
    if (kiln::ui::Text* label = claimButtonText.get()) {
        label->SetText("Claim x2 Reward");
    }
    timer -= engine().time().deltaTime();
    Show(comeBack.get(), claimed);
    if (kiln::ui::Button* close = closeButton.get()) {
        Show(&close->gameObject(), claimed);
    }
    // Once claimed is set the button stays hidden until the next OnEnable, even after the timer
    // has run out.
    if (kiln::ui::Button* claim = claimButton.get()) {
        Show(&claim->gameObject(), timer <= 0 && !claimed);
    }
    if (SaveManager* save = Save()) {
        ShowSteps(save->gameData.nextDailyReward);
    }
}

void DailyReward::ShowSteps(int next) {
    const std::array<kiln::ui::Image*, kSteps> images = {reward1.get(), reward2.get(), reward3.get(),
                                                         reward4.get(), reward5.get()};
    // A step beyond the streak shows every image as claimed.
    const int today = next > kSteps - 1 ? kSteps : next;
    // With next = 2 the first two images are grey, the third is yellow at 1.1 times its size, and
    // the last two are white.
    for (int step = 0; step < kSteps; ++step) {
        kiln::ui::Image* image = images[static_cast<std::size_t>(step)];
        if (image == nullptr) {
            continue;
        }
        const bool isToday = step == today;
        image->SetColor(step < today ? kClaimedColor : isToday ? kTodayColor : kComingColor);
        const float scale = isToday ? kTodayScale : 1.0f;
        image->transform().SetLocalScale(glm::vec3(scale, scale, scale));
    }
}

void DailyReward::ClaimReward() {
    // Both fields are set during a successful claim, so a second press in the same showing pays
    // nothing.
    if (timer > 0 || claimed) {
        return;
    }
    SaveManager* save = Save();
    // Checked before anything changes: without a save, claimed stays false and the button can be
    // pressed again.
    if (save == nullptr) {
        log().Warning("DailyReward: no save manager to pay the reward into");
        return;
    }
    GameData& data = save->gameData;
    data.prevDailyRewardClaimedTime = TimeManager::GetTime();
    timer = kClaimPause;
    claimed = true;
    // Pay needs the step as it was, so the count moves on only afterwards.
    Pay(data, data.nextDailyReward);
    data.nextDailyReward += 1;
    // After step 4 the count becomes 5 and wraps to 0. A stored step beyond the streak, such as 7,
    // pays nothing and also returns to 0 here.
    if (data.nextDailyReward > kSteps - 1) {
        data.nextDailyReward = 0;
    }
    // Written last, so the payment, the claim time and the next step reach the file together.
    save->WriteFile();
}

}  // namespace wispdeck
