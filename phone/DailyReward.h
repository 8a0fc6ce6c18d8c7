#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace wispdeck {

class SaveManager;

// The daily reward screen: one claim a showing pays the streak's next step, five steps that then start
// over. The hub decides when the screen shows.
class DailyReward : public kiln::Component {
public:
    static constexpr int kSteps = 5;
    static constexpr float kClaimPause = 5;
    static constexpr std::int64_t kHourTicks = 36'000'000'000;

    bool claimed = false;  // a reward was claimed during this showing
    kiln::Ref<kiln::ui::Button> claimButton;
    kiln::Ref<kiln::ui::Text> claimButtonText;
    kiln::Ref<kiln::GameObject> comeBack;
    kiln::Ref<kiln::ui::Button> closeButton;
    kiln::Ref<SaveManager> saveScript;
    kiln::Ref<kiln::ui::Image> reward1;
    kiln::Ref<kiln::ui::Image> reward2;
    kiln::Ref<kiln::ui::Image> reward3;
    kiln::Ref<kiln::ui::Image> reward4;
    kiln::Ref<kiln::ui::Image> reward5;
    float timer = 0;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // The claim button's handler.
    void ClaimReward();

private:
    SaveManager* Save();
    void ShowSteps(int next);
};

}  // namespace wispdeck
