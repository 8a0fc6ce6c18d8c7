#pragma once

#include <string>
#include <vector>

#include "engine/io/JsonRecord.h"
#include "scene/DeskMeshEntry.h"
#include "scene/DeskVec3.h"

namespace wispdeck {

// A desk skin's model. `spaceSize` holds half extents of the footprint; its y is never read.
struct DeskAppearance {
    std::string model;
    std::vector<DeskMeshEntry> meshes;
    float modelScale = 0;
    DeskVec3 modelOffset;
    DeskVec3 spaceSize;
};
KILN_RECORD(DeskAppearance, model, meshes, modelScale, modelOffset, spaceSize);

}  // namespace wispdeck
