/*
 * Renders four small scenes and compares each picture with a stored PNG, pixel word by pixel word
 * and with no tolerance. Each test builds its objects and a camera, then hands the camera to
 * ExpectGolden with the name of its picture. Depending on an environment variable, that helper
 * either writes the PNG and stops, or decodes the stored one and holds the camera's target against
 * it. Because the match is exact, changing a number in a scene means writing its picture anew.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/math/Rotation.h"
#include "engine/render/ContentFolder.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/PngCodec.h"
#include "tests/engine/render/RenderFixture.h"

namespace kiln::testing {
namespace {

// Small pictures compared bit for bit with PNGs kept under tests/engine/render/golden. Run with
// WISPDECK_UPDATE_GOLDENS=1 to write them anew, then look at each before committing it.
class GoldenImageTest : public RenderTest {
protected:
    // WISPDECK_SOURCE_DIR, when set, is taken as the root of the source tree; otherwise the root
    // is the folder holding the built-in content folder. A run whose content does not lie beside
    // the tests folder needs the variable to find its pictures.
    static std::filesystem::path GoldenFolder() {
        const char* source = std::getenv("WISPDECK_SOURCE_DIR");
        const std::filesystem::path root =
            source != nullptr ? std::filesystem::path(source) : ContentFolder::BuiltIn().parent_path();
        return root / "tests/engine/render/golden";
    }

    // Call this last in a test: its ASSERT checks return from this helper alone, so statements
    // after the call would still run after a failed load or a size mismatch.
    void ExpectGolden(Camera& camera, const std::string& name) {
        Ref<Texture2D> picture = Capture(camera, TextureFormat::RGBA32);
        const std::vector<std::uint8_t> png = picture->EncodeToPNG();
        const std::filesystem::path path = GoldenFolder() / (name + ".png");
        // The variable's presence counts, not its value: setting it to 0 also rewrites the
        // pictures. In this mode nothing is compared.
        if (std::getenv("WISPDECK_UPDATE_GOLDENS") != nullptr) {
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            return;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "no golden image " << path
                        << " (write it with WISPDECK_UPDATE_GOLDENS=1 and look at it)";
        // The extra parentheses round the first argument keep this from being parsed as a function
        // declaration.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        std::string error;
        const PixelBuffer golden = PngCodec::Decode(bytes, error);
        ASSERT_FALSE(golden.empty()) << error;
        const PixelBuffer& drawn = camera.targetTexture()->color();
        // The loop takes its bounds from the drawn picture and reads the golden at the same
        // coordinates, so the sizes must agree first.
        ASSERT_EQ(golden.width(), drawn.width());
        ASSERT_EQ(golden.height(), drawn.height());
        int different = 0;
        int firstX = -1;
        int firstY = -1;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (golden.at(x, y) != drawn.at(x, y)) {
                    // Each mismatch is counted, but the position is kept from the first in row
                    // order: with mismatches at (5, 2) and (1, 3) the message names 5,2.
                    if (different++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                }
            }
        }
        EXPECT_EQ(different, 0) << name << ": first difference at " << firstX << "," << firstY;
    }

    // Integer division gives the cell a texel lies in, and the parity of the two cell indices
    // picks the colour. With cell 4, texel (5, 2) lies in cell (1, 0), whose sum is odd, so it
    // takes b.
    Ref<Texture2D> Checker(int size, int cell, Color a, Color b) {
        Ref<Texture2D> texture = engine().CreateAsset<Texture2D>(engine(), size, size, TextureFormat::RGBA32);
        std::vector<Color> pixels;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                pixels.push_back(((x / cell) + (y / cell)) % 2 == 0 ? a : b);
            }
        }
        texture->SetPixels(pixels);
        texture->Apply();
        return texture;
    }

    // `travel` is the way the light moves, not where it comes from; the object's rotation carries
    // it and its position is left alone.
    Light& Sun(glm::vec3 travel, float intensity) {
        GameObject& object = engine().CreateObject("Sun");
        object.transform().SetRotation(LookRotation(travel));
        Light& light = object.AddComponent<Light>();
        light.SetIntensity(intensity);
        return light;
    }
};

TEST_F(GoldenImageTest, LitCube) {
    Sun({-0.6f, -0.7f, 0.4f}, 0.9f);
    // Clearing first makes the two terms below the whole of the ambient light, whatever the probe
    // held before.
    renderer().settings().ambientProbe.Clear();
    renderer().settings().ambientProbe.AddAmbientLight({0.15f, 0.15f, 0.2f, 1});
    renderer().settings().ambientProbe.AddDirectionalLight({0, 1, 0}, {0.2f, 0.2f, 0.15f, 1}, 1);
    MeshRenderer& cube = MakeRenderer("cube", MeshBuilder::Create(engine(), PrimitiveType::Box),
                                      MakeMaterial(ShaderKind::Lit, {0.9f, 0.6f, 0.3f, 1}), {0, 0, 3});
    cube.transform().SetRotation(QuaternionFromEuler({25, 40, 10}));
    Camera& camera = MakeCamera();
    camera.SetBackgroundColor({0.1f, 0.1f, 0.12f, 1});
    ExpectGolden(camera, "lit_cube");
}

TEST_F(GoldenImageTest, AlphaTestedQuadAtThreeCutoffs) {
    // Alpha falls off from the centre of the texture: higher cut-offs keep smaller discs.
    constexpr int kSize = 32;
    Ref<Texture2D> texture = engine().CreateAsset<Texture2D>(engine(), kSize, kSize, TextureFormat::RGBA32);
    std::vector<Color> pixels;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize - 0.5f;
            // Alpha reaches a cut-off c at distance (1 - c) / 2 from the centre, so 0.25, 0.5 and
            // 0.75 leave discs of radius 0.375, 0.25 and 0.125 of the texture. Towards the corners
            // the formula goes below zero, hence the clamp.
            const float alpha = std::clamp(1 - 2 * std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            pixels.push_back({static_cast<float>(x) / kSize, static_cast<float>(y) / kSize, 0.8f, alpha});
        }
    }
    texture->SetPixels(pixels);
    texture->Apply();
    Camera& camera = MakeCamera();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(1);
    camera.SetBackgroundColor(Color::Black());
    const float cutoffs[] = {0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 3; ++i) {
        // The cut-off belongs to the material, so each quad needs its own; a shared one would show
        // the last value on all three.
        Ref<Material> material = MakeMaterial(ShaderKind::Unlit, Color::White());
        material->SetBlendMode(BlendMode::Cutout);
        material->SetMainTexture(texture);
        material->SetFloat("_Cutoff", cutoffs[i]);
        // Quads 0.6 wide and 0.66 apart leave gaps of 0.06 and span -0.96 to 0.96, just inside the
        // view.
        MakeQuad("dissolve " + std::to_string(i), {0.6f, 0.6f}, material,
                 {-0.66f + 0.66f * static_cast<float>(i), 0, 1});
    }
    ExpectGolden(camera, "alpha_cutoff_three");
}

TEST_F(GoldenImageTest, TransparentSphereOverAPlane) {
    Sun({0.3f, -1, 0.5f}, 0.8f);
    MeshRenderer& plane = MakeRenderer("floor", MeshBuilder::Create(engine(), PrimitiveType::Plane),
                                       MakeMaterial(ShaderKind::Lit, Color::White()), {0, -0.5f, 3});
    plane.sharedMaterial()->SetMainTexture(Checker(64, 8, {0.85f, 0.85f, 0.8f, 1}, {0.25f, 0.3f, 0.35f, 1}));
    plane.transform().SetLocalScale({0.3f, 1, 0.3f});
    Ref<Material> glass = MakeMaterial(ShaderKind::Lit, {0.3f, 0.6f, 1, 0.45f});
    glass->SetBlendMode(BlendMode::Transparent);
    MakeRenderer("ghost orb", MeshBuilder::Create(engine(), PrimitiveType::Sphere), glass, {0.1f, 0, 2.6f});
    Camera& camera = MakeCamera({0, 0.6f, 0});
    camera.transform().SetRotation(QuaternionFromEuler({15, 0, 0}));
    camera.SetBackgroundColor({0.05f, 0.05f, 0.08f, 1});
    ExpectGolden(camera, "transparent_sphere_on_plane");
}

TEST_F(GoldenImageTest, TexturedQuadWithOffsetAndScale) {
    Ref<Texture2D> checker = Checker(16, 4, {1, 0.9f, 0.2f, 1}, {0.2f, 0.1f, 0.5f, 1});
    // One odd texel in a corner makes a flipped or shifted picture visible, which the regular
    // checker alone could hide. Checker has already applied its pixels, so this write needs an
    // Apply of its own.
    checker->SetPixel(0, 0, Color::Red());
    checker->Apply();
    Ref<Material> material = MakeMaterial(ShaderKind::Unlit, Color::White());
    material->SetMainTexture(checker);
    // Across the quad u runs from 0.25 to 2.25 and v from 0.1 to 3.1, so the red texel comes round
    // again at 0.375 and 0.875 of the width.
    material->SetMainTextureScale({2, 3});
    material->SetMainTextureOffset({0.25f, 0.1f});
    MeshRenderer& quad = MakeQuad("poster", {1.2f, 1.2f}, material, {0, 0, 2});
    quad.transform().SetRotation(QuaternionFromEuler({0, 20, 5}));
    Camera& camera = MakeCamera();
    camera.SetBackgroundColor(Color::Black());
    ExpectGolden(camera, "textured_quad_offset_scale");
}

}  // namespace
}  // namespace kiln::testing
