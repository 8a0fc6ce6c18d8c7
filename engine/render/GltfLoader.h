#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Model.h"

namespace kiln {

class Engine;

// Reads glTF 2.0 (.gltf with embedded or side files, or .glb) through tinygltf into a Model and its mesh,
// material and texture assets. Positions, node poses and triangle order are taken as stored: our files are
// written in kiln's axes with fronts by kiln's winding rule. A mesh keeps its glTF name, one submesh a
// primitive (triangles only); a material is lit unless it uses KHR_materials_unlit, cut out for alpha mode
// MASK, blended for BLEND, two-sided when doubleSided. Texture v runs up (glTF's runs down).
class GltfLoader {
public:
    // Null with `error` set when the file cannot be read or is malformed; nothing is made then.
    static Ref<Model> Load(Engine& engine, const std::filesystem::path& file, std::string& error);
};

}  // namespace kiln
