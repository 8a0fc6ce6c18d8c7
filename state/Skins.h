#pragma once

#include <string>

#include "engine/io/JsonRecord.h"

namespace wispdeck {

// The skins the player picked; stored inside the save.
struct Skins {
    std::string desk = "desk_basic";

    bool operator==(const Skins&) const = default;
};
KILN_RECORD(Skins, desk);

}  // namespace wispdeck
