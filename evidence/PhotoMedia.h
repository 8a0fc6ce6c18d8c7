#pragma once

#include <string>

#include "engine/core/Component.h"

namespace wispdeck {

// The printed photograph on a desk holder that stands for one photo evidence. It keeps the evidence's id, not
// the record: the save replaces its records on every read-back, and the id still names the item afterwards.
class PhotoMedia : public kiln::Component {
public:
    std::string myEvidence;
};

}  // namespace wispdeck
