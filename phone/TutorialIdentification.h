#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Drawable.h"

namespace wispdeck {

// Shows a renderer only on the tutorial step it belongs to.
class TutorialIdentification : public kiln::Component {
public:
    kiln::Ref<kiln::Drawable> myRender;
    std::string myAction;  // its step's action key

    void LateUpdate() override;
};

}  // namespace wispdeck
