#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kiln {
class GameObject;
class MeshRenderer;
}  // namespace kiln

namespace wispdeck {

// A print on a surface, visible only under the UV light (or in the tutorial's handprint step).
class Handprint : public kiln::Component {
public:
    kiln::Ref<kiln::MeshRenderer> myRender;  // its material colour's alpha is the print's visibility
    kiln::Ref<kiln::GameObject> detection;
};

}  // namespace wispdeck
