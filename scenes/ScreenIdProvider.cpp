/*
 * Registers a function with the ScreenIdService that reports the phone's current menu, and
 * withdraws it on destruction.
 */
#include "scenes/ScreenIdProvider.h"

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "phone/MainUI.h"
#include "scenes/ScreenIdService.h"

namespace wispdeck {

void ScreenIdProvider::Awake() {
    auto* screens = engine().FindService<ScreenIdService>();
    if (screens == nullptr) {
        return;  // a run without scripts
    }
    // Captures a copy of `phone`, not `this`, so `phone` must be set before Awake and a later
    // change goes unnoticed.
    token_ = screens->SetProvider([shown = phone]() -> std::optional<std::string> {
        if (const MainUI* live = shown.get()) {
            return live->currentMenu;
        }
        return std::nullopt;
    });
}

void ScreenIdProvider::OnDestroy() {
    if (auto* screens = engine().FindService<ScreenIdService>()) {
        screens->ClearProvider(token_);
    }
}

}  // namespace wispdeck
