#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "tests/support/KilnTest.h"

namespace kiln::testing {

// An Engine with a Renderer, and small builders for the scenes the render tests draw.
class RenderTest : public KilnTest {
protected:
    RenderTest();

    Renderer& renderer() { return *renderer_; }

    // A camera at `position` looking along +z into a new render texture of the given size.
    Camera& MakeCamera(glm::vec3 position = {0, 0, 0}, int width = 128, int height = 128, int depthBits = 24);
    Ref<Material> MakeMaterial(ShaderKind shader, Color color);
    // A renderer of `mesh` at `position` on `layer`.
    MeshRenderer& MakeRenderer(const std::string& name, Ref<Mesh> mesh, Ref<Material> material,
                               glm::vec3 position, int layer = 0);
    // A quad of `size` in x-y facing -z (towards a camera looking along +z), centred at `position`.
    MeshRenderer& MakeQuad(const std::string& name, glm::vec2 size, Ref<Material> material,
                           glm::vec3 position, int layer = 0);

    // Renders the camera and reads its whole target back as RGB24 (or the given format).
    Ref<Texture2D> Capture(Camera& camera, TextureFormat format = TextureFormat::RGB24);
    // The RGBA8 word of the camera target's pixel.
    static std::uint32_t PixelAt(Camera& camera, int x, int y);
    static int CountPixels(Camera& camera, std::uint32_t word);

private:
    Renderer* renderer_;
};

}  // namespace kiln::testing
