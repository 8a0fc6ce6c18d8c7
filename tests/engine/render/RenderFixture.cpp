/*
 * Builds small scenes in the test's engine and reads back the pixels they produce. MakeQuad makes
 * a mesh and hands it to MakeRenderer, while MakeCamera gives its camera a new render texture to
 * draw into. Capture renders before it reads, but PixelAt and CountPixels look at whatever the
 * target already holds, so a test must render the camera before it calls them.
 */
#include "tests/engine/render/RenderFixture.h"

#include "engine/render/MeshBuilder.h"

namespace kiln::testing {

// The engine takes the unique_ptr, and renderer_ is a plain pointer to the installed object that
// must not be deleted here.
RenderTest::RenderTest() : renderer_(&engine().Install(std::make_unique<Renderer>(engine()))) {}

Camera& RenderTest::MakeCamera(glm::vec3 position, int width, int height, int depthBits) {
    GameObject& object = engine().CreateObject("Camera");
    object.transform().SetPosition(position);
    Camera& camera = object.AddComponent<Camera>();
    camera.SetTargetTexture(engine().CreateAsset<RenderTexture>(engine(), width, height, depthBits));
    // With a black background, pixels that nothing covers can be found by counting black words.
    camera.SetBackgroundColor(Color::Black());
    return camera;
}

Ref<Material> RenderTest::MakeMaterial(ShaderKind shader, Color color) {
    Ref<Material> material = engine().CreateAsset<Material>(engine(), shader);
    material->SetColor(color);
    return material;
}

MeshRenderer& RenderTest::MakeRenderer(const std::string& name, Ref<Mesh> mesh, Ref<Material> material,
                                       glm::vec3 position, int layer) {
    GameObject& object = engine().CreateObject(name);
    object.SetLayer(layer);
    object.transform().SetPosition(position);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

MeshRenderer& RenderTest::MakeQuad(const std::string& name, glm::vec2 size, Ref<Material> material,
                                   glm::vec3 position, int layer) {
    Ref<Mesh> mesh = engine().CreateAsset<Mesh>(engine());
    MeshBuilder::Quad(*mesh, size);
    return MakeRenderer(name, mesh, std::move(material), position, layer);
}

Ref<Texture2D> RenderTest::Capture(Camera& camera, TextureFormat format) {
    RenderTexture& target = *camera.targetTexture();
    camera.Render();
    Ref<Texture2D> image = engine().CreateAsset<Texture2D>(engine(), target.width(), target.height(), format);
    // ReadPixels takes its source from the active target, so the camera's target is pushed for the
    // read and popped to restore the previous one.
    renderer().PushActiveTarget(&target);
    renderer().ReadPixels(*image, RectInt{0, 0, target.width(), target.height()}, 0, 0);
    renderer().PopActiveTarget();
    image->Apply();
    return image;
}

std::uint32_t RenderTest::PixelAt(Camera& camera, int x, int y) {
    return camera.targetTexture()->color().at(x, y);
}

int RenderTest::CountPixels(Camera& camera, std::uint32_t word) {
    const PixelBuffer& image = camera.targetTexture()->color();
    int count = 0;
    for (std::size_t i = 0; i < image.pixelCount(); ++i) {
        // The whole word is compared, so a pixel that differs in alpha alone is not counted.
        count += image.data()[i] == word ? 1 : 0;
    }
    return count;
}

}  // namespace kiln::testing
