#pragma once

#include <string>

#include "engine/core/Component.h"

namespace wispdeck {

// The video disc on a desk holder that stands for one video evidence. It keeps the evidence's id, not the
// record: the save replaces its records on every read-back, and the id still names the item afterwards.
class VideoMedia : public kiln::Component {
public:
    std::string myEvidence;
};

}  // namespace wispdeck
