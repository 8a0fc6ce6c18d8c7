#pragma once

#include <string>

#include "engine/io/JsonRecord.h"

namespace wispdeck {

// One shown mesh of a desk model, with its material's catalogue path.
struct DeskMeshEntry {
    std::string mesh;
    bool collision = false;
    std::string material;
};
KILN_RECORD(DeskMeshEntry, mesh, collision, material);

}  // namespace wispdeck
