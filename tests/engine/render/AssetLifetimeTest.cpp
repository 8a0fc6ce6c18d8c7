/*
 * Checks who owns meshes, materials and textures, and what drawing does once they are gone. Assets
 * live until Destroy is called on them, whatever Refs are held, and a Ref then reads as null. A
 * material made for one renderer is the exception: it goes with that renderer. The live counts
 * kept by the engine show leaks, and pixels show what is still drawn.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshBuilder.h"
#include "tests/engine/render/RenderFixture.h"

namespace kiln::testing {
namespace {

TEST_F(RenderTest, PerRendererMaterialInstancesChangeOneRendererAndGoWithIt) {
    Ref<Material> shared = MakeMaterial(ShaderKind::FlatColor, Color::Red());
    Camera& camera = MakeCamera();
    MeshRenderer& left = MakeQuad("left", {0.5f, 0.5f}, shared, {-0.5f, 0, 2});
    MeshRenderer& right = MakeQuad("right", {0.5f, 0.5f}, shared, {0.5f, 0, 2});
    EXPECT_EQ(engine().LiveAssetCount("Material"), 1u);

    // The first call to material() copies the shared material for this renderer alone and later
    // calls return that copy, so the count goes from 1 to 2 and stays there.
    Ref<Material> instance = left.material();
    EXPECT_FALSE(instance == shared);
    EXPECT_TRUE(left.material() == instance) << "made once";
    EXPECT_EQ(engine().LiveAssetCount("Material"), 2u);
    instance->SetColor(Color::Green());
    camera.Render();
    // At 2 m, 0.5 m sideways is about 28 px from the middle of a 128 px view, so the quads are
    // centred near x 36 and 92 and these samples fall inside them.
    EXPECT_EQ(PixelAt(camera, 30, 64), PackColor(Color::Green()));
    EXPECT_EQ(PixelAt(camera, 98, 64), PackColor(Color::Red()));
    EXPECT_TRUE(right.sharedMaterial() == shared);

    engine().Destroy(left.gameObject());
    // The frame lets the destruction of the object finish before its instance is looked for.
    RunFrames(1);
    EXPECT_EQ(instance.get(), nullptr);
    EXPECT_EQ(engine().LiveAssetCount("Material"), 1u);
}

TEST_F(RenderTest, AssetCountsGoBackToZeroAfterDestroy) {
    const char* kinds[] = {"Mesh", "Material", "Texture2D", "RenderTexture"};
    {
        Ref<Mesh> mesh = MeshBuilder::Create(engine(), PrimitiveType::Sphere);
        Ref<Material> material = MakeMaterial(ShaderKind::Lit, Color::White());
        Ref<Texture2D> texture = engine().CreateAsset<Texture2D>(engine(), 8, 8);
        material->SetMainTexture(texture);
        Camera& camera = MakeCamera();
        MeshRenderer& renderer = MakeRenderer("ball", mesh, material, {0, 0, 3});
        // Makes a second material that nobody destroys by hand below; it has to go with the
        // renderer.
        renderer.material()->SetColor(Color::Blue());
        camera.Render();
        for (const char* kind : kinds) {
            EXPECT_GT(engine().LiveAssetCount(kind), 0u) << kind;
        }
        // Taken while the camera still exists, because the target outlives the camera and must be
        // destroyed by itself.
        RenderTexture* target = camera.targetTexture().get();
        engine().Destroy(camera.gameObject());
        engine().Destroy(renderer.gameObject());
        RunFrames(1);
        engine().Destroy(*mesh);
        engine().Destroy(*material);
        engine().Destroy(*texture);
        engine().Destroy(*target);
        // No frame has run since the mesh was destroyed: assets go at once.
        EXPECT_EQ(mesh.get(), nullptr);
    }
    for (const char* kind : kinds) {
        EXPECT_EQ(engine().LiveAssetCount(kind), 0u) << kind;
    }
    // A camera whose target went renders nowhere harmful; a renderer whose mesh went draws nothing.
    RunFrames(2);
}

TEST_F(RenderTest, DestroyedTexturesAndMeshesLeaveRenderersDrawingNothingInsteadOfCrashing) {
    Camera& camera = MakeCamera();
    Ref<Texture2D> texture = engine().CreateAsset<Texture2D>(engine(), 4, 4);
    Ref<Material> material = MakeMaterial(ShaderKind::Unlit, Color::White());
    material->SetMainTexture(texture);
    MeshRenderer& quad = MakeQuad("quad", {1, 1}, material, {0, 0, 2});
    engine().Destroy(*texture);
    camera.Render();
    EXPECT_EQ(PixelAt(camera, 64, 64), PackColor(Color::White())) << "untextured once the texture is gone";
    // The quad has drawn white just before, so black here means that the missing mesh left only
    // the background.
    engine().Destroy(*quad.mesh());
    camera.Render();
    EXPECT_EQ(PixelAt(camera, 64, 64), PackColor(Color::Black()));
    Ref<RenderTexture> target = camera.targetTexture();
    engine().Destroy(*target);
    EXPECT_EQ(camera.pixelWidth(), engine().screen().width()) << "back to the screen";
    // A whole frame also takes the engine's own drawing pass through the camera that lost its
    // target.
    RunFrames(1);
}

}  // namespace
}  // namespace kiln::testing
