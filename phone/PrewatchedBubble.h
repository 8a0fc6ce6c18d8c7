#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace wispdeck {

class SaveManager;

// A small hint about adverts: whether the next one will play or be skipped with a prewatched one. Shown
// without `alwaysShow`, it hides itself at once; the adverts themselves are counted elsewhere, the hint only
// reads the stored count.
class PrewatchedBubble : public kiln::Component {
public:
    static constexpr const char* kWillShow =
        "Ad will show, try to keep device in the exact same position as the ad plays, you can prewatch ads "
        "on "
        "the main menu";

    kiln::Ref<SaveManager> saveScript;
    kiln::Ref<kiln::ui::Text> myLegText;
    bool alwaysShow = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // What the hint reads with that many prewatched adverts.
    static std::string HintFor(int prewatchedAds);
};

}  // namespace wispdeck
