#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Service.h"

namespace wispdeck {

// Where scripts read the phone's current screen id. The game registers its provider when its phone shell
// exists (scenes/ wires it); until then there is none and `expect-screen` says so.
class ScreenIdService : public kiln::Service {
public:
    using Provider = std::function<std::string()>;

    kiln::ServiceOrder order() const override { return kiln::ServiceOrder::Game; }
    void SetProvider(Provider provider) { provider_ = std::move(provider); }
    void ClearProvider() { provider_ = nullptr; }
    std::optional<std::string> Current() const {
        if (!provider_) {
            return std::nullopt;
        }
        return provider_();
    }

private:
    Provider provider_;
};

}  // namespace wispdeck
