/*
 * Turns submitted meshes into draw commands, one for each submesh that has valid triangles, and
 * appends them to the caller's list. Layer and order come from the latest Begin, so that call has
 * to precede a component's submission.
 */
#include "engine/render/DrawContext.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace kiln {

void DrawContext::DrawTextured(const Mesh& mesh, const Material& material, const Texture* texture,
                               const glm::mat4& model) {
    // Draw may append no command or several, so the texture is set on everything past the old
    // size. An index survives the reallocation that would invalidate an iterator.
    const std::size_t before = out_.size();
    Draw(mesh, material, model);
    for (std::size_t i = before; i < out_.size(); ++i) {
        out_[i].texture = texture;
    }
}

void DrawContext::Draw(const Mesh& mesh, const Material& material, const glm::mat4& model, int submesh,
                       bool castShadows, bool receiveShadows) {
    if (mesh.vertexCount() == 0) {
        return;
    }
    DrawCommand command;
    command.mesh = &mesh;
    command.material = &material;
    command.model = model;
    command.bounds = mesh.bounds().Transformed(model);
    command.layer = layer_;
    command.order = order_;
    command.castShadows = castShadows;
    command.receiveShadows = receiveShadows;
    command.visible = view_.Visible(command.bounds);
    command.viewDepth = view_.Depth(command.bounds.center);
    // A caster outside the view is kept, marked not visible, because its shadow may still fall
    // inside.
    if (!command.visible && !castShadows) {
        return;
    }
    const int first = submesh < 0 ? 0 : submesh;
    const int last = submesh < 0 ? mesh.subMeshCount() - 1 : submesh;
    // With three submeshes, -1 walks 0 to 2, while 5 draws nothing.
    for (int s = first; s <= last && s < mesh.subMeshCount(); ++s) {
        if (mesh.GetTriangles(s).empty() || !mesh.TrianglesValid(s)) {
            continue;
        }
        command.submesh = s;
        out_.push_back(command);
    }
}

}  // namespace kiln
