#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wispdeck {

class MainUI;

// On the phone's canvas: tells scripts which screen the phone shows, for as long as the phone lives.
class ScreenIdProvider : public kiln::Component {
public:
    kiln::Ref<MainUI> phone;

    void Awake() override;
    void OnDestroy() override;

private:
    int token_ = 0;
};

}  // namespace wispdeck
