#pragma once

#include <string>

#include "engine/core/Component.h"

namespace wispdeck {

// The cassette on a desk holder that stands for one sound evidence. It keeps the evidence's id, not the
// record: the save replaces its records on every read-back, and the id still names the item afterwards.
class SoundMedia : public kiln::Component {
public:
    std::string myEvidence;
};

}  // namespace wispdeck
