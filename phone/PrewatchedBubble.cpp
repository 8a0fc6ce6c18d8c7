/*
 * Keeps a text label in step with the stored count of prewatched adverts. Awake merely reports a
 * missing save manager; Update looks it up again each frame, so the hint still works with a count
 * of 0.
 */
#include "phone/PrewatchedBubble.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "state/FindSaveManager.h"
#include "state/SaveManager.h"

namespace wispdeck {

void PrewatchedBubble::Awake() {
    if (FindSaveManager(engine(), saveScript) == nullptr) {
        log().Warning("PrewatchedBubble: no SaveManager on \"GameManager\"; the hint reads no prewatches");
    }
}

void PrewatchedBubble::OnEnable() {
    if (!alwaysShow) {
        gameObject().SetActive(false);
    }
}

void PrewatchedBubble::Update() {
    kiln::ui::Text* text = myLegText.get();
    if (text == nullptr) {
        return;
    }
    const SaveManager* save = FindSaveManager(engine(), saveScript);
    text->SetText(HintFor(save == nullptr ? 0 : save->gameData.prewatchedAds));
}

// Zero and negative counts both give the will-show text; 3 gives "Ad will skip, you have 3
// prewatches left".
std::string PrewatchedBubble::HintFor(int prewatchedAds) {
    if (prewatchedAds <= 0) {
        return kWillShow;
    }
    return "Ad will skip, you have " + std::to_string(prewatchedAds) + " prewatches left";
}

}  // namespace wispdeck
