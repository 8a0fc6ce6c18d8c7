#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/detail/DrawCommand.h"

namespace kiln {

class Material;
class Mesh;
class Renderer;
class Texture;

// What a drawing component sees while a camera collects its frame: the camera's view, and Draw to hand
// over geometry. The mesh and material must outlive the camera's draw (this frame's render stage).
class DrawContext {
public:
    DrawContext(const CameraView& view, const Renderer& renderer, std::vector<DrawCommand>& out)
        : view_(view), renderer_(renderer), out_(out) {}

    const CameraView& view() const { return view_; }
    const Renderer& renderer() const { return renderer_; }

    // Every submesh (or only `submesh` when it is not negative) of the mesh with the material.
    void Draw(const Mesh& mesh, const Material& material, const glm::mat4& model, int submesh = -1,
              bool castShadows = false, bool receiveShadows = false);
    // The same with the material's main texture replaced (nullptr keeps the material's).
    void DrawTextured(const Mesh& mesh, const Material& material, const Texture* texture,
                      const glm::mat4& model);

    // For the renderer: who is submitting now.
    void Begin(int layer, std::uint64_t order) {
        layer_ = layer;
        order_ = order;
    }

private:
    const CameraView& view_;
    const Renderer& renderer_;
    std::vector<DrawCommand>& out_;
    int layer_ = 0;
    std::uint64_t order_ = 0;
};

}  // namespace kiln
