#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>

#include "engine/render/Bounds.h"

namespace kiln {

class Material;
class Mesh;
class Texture;

// One submesh with one material and one pose, as a camera draws it.
struct DrawCommand {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    // Draws with this main texture instead of the material's (a sprite's sheet, a text atlas).
    const Texture* texture = nullptr;
    glm::mat4 model{1};
    Bounds bounds;  // world
    int layer = 0;
    std::uint64_t order = 0;  // the drawing component's creation order, for ties
    bool castShadows = true;
    bool receiveShadows = true;
    bool visible = true;  // inside the camera's frustum (casters outside it still reach the shadow map)
    float viewDepth = 0;
};

}  // namespace kiln
