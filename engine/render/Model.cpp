/*
 * Finds nodes by name and builds the node tree as game objects in a single pass. Each call makes
 * new objects, while meshes and materials are referenced, not copied, so all the instances share
 * them.
 */
#include "engine/render/Model.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace kiln {

// The first of several equal names wins. The pointer leads into nodes and dies when that vector
// reallocates.
const Model::Node* Model::FindNode(std::string_view name) const {
    for (const Node& node : nodes) {
        if (node.name == name) {
            return &node;
        }
    }
    return nullptr;
}

GameObject& Model::Instantiate(Engine& engine, const std::string& rootName) const {
    GameObject& root = engine.CreateObject(rootName);
    std::vector<GameObject*> made(nodes.size(), nullptr);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        GameObject& object = engine.CreateObject(node.name);
        made[i] = &object;
        // Parents must precede their children, since made is filled up to i. Node 2 with parent 5,
        // like one with -1, hangs under the root.
        const bool hasParent = node.parent >= 0 && static_cast<std::size_t>(node.parent) < i;
        object.transform().SetParent(
            hasParent ? &made[static_cast<std::size_t>(node.parent)]->transform() : &root.transform(), false);
        object.transform().SetLocalPositionAndRotation(node.position, node.rotation);
        object.transform().SetLocalScale(node.scale);
        // A node without a mesh still becomes an object, to carry its children. meshMaterials
        // needs an entry for each mesh.
        if (node.mesh >= 0 && static_cast<std::size_t>(node.mesh) < meshes.size()) {
            auto& renderer = object.AddComponent<MeshRenderer>();
            renderer.SetMesh(meshes[static_cast<std::size_t>(node.mesh)]);
            renderer.SetSharedMaterials(meshMaterials[static_cast<std::size_t>(node.mesh)]);
        }
    }
    return root;
}

}  // namespace kiln
