#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace kiln {

class Engine;
class GameObject;

// A loaded model: its node tree with local poses, and the meshes, materials and textures the nodes use
// (each an asset of its own). Instantiate builds the tree as objects with mesh renderers.
class Model : public Asset {
public:
    struct Node {
        std::string name;
        int parent = -1;
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1};
        int mesh = -1;
    };

    std::string_view kind() const override { return "Model"; }

    std::vector<Node> nodes;
    std::vector<Ref<Mesh>> meshes;
    // For each mesh, the material of each submesh.
    std::vector<std::vector<Ref<Material>>> meshMaterials;
    std::vector<Ref<Material>> materials;
    std::vector<Ref<Texture2D>> textures;

    const Node* FindNode(std::string_view name) const;
    // A root object named `rootName` holding one child object a node, posed and with its mesh drawn.
    GameObject& Instantiate(Engine& engine, const std::string& rootName) const;
};

}  // namespace kiln
