#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kiln {
class MeshRenderer;
}

namespace wispdeck {

// The cassette on a desk holder that stands for one sound evidence. It keeps the evidence's id, not the
// record: the save replaces its records on every read-back, and the id still names the item afterwards. It
// does nothing of its own: it is what a tap finds, and it carries the item.
class SoundMedia : public kiln::Component {
public:
    kiln::Ref<kiln::MeshRenderer> myRenderer;
    std::string myEvidence;
};

}  // namespace wispdeck
