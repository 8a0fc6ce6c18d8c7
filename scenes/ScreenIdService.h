#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Service.h"

namespace wispdeck {

// Where scripts read the phone's current screen id. The app installs it; the game scene's phone registers
// itself as the provider when it wakes and withdraws when it goes. Until then there is none and
// `expect-screen` says so.
class ScreenIdService : public kiln::Service {
public:
    // The current id, or none once the phone it reads is gone.
    using Provider = std::function<std::optional<std::string>()>;

    kiln::ServiceOrder order() const override { return kiln::ServiceOrder::Game; }
    // Makes `provider` the one asked and returns its token. A scene reload wakes the new phone before
    // the old one is destroyed, so only the provider still registered may withdraw.
    int SetProvider(Provider provider) {
        provider_ = std::move(provider);
        return ++token_;
    }
    void ClearProvider(int token) {
        if (token == token_) {
            provider_ = nullptr;
        }
    }
    std::optional<std::string> Current() const {
        if (!provider_) {
            return std::nullopt;
        }
        return provider_();
    }

private:
    Provider provider_;
    int token_ = 0;
};

}  // namespace wispdeck
