#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "tests/engine/render/RenderFixture.h"

namespace kiln::testing {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

// 4 x 4 point-sampled texels whose alpha rises by 17 a texel, row by row from the bottom; their colour is
// noise the flat shader must ignore.
Ref<Texture2D> AlphaRamp(Engine& engine) {
    Ref<Texture2D> texture = engine.CreateAsset<Texture2D>(engine, 4, 4, TextureFormat::RGBA32);
    texture->SetFilterMode(FilterMode::Point);
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 16; ++i) {
        const auto shade = static_cast<std::uint8_t>(i * 13);
        bytes.insert(bytes.end(),
                     {shade, static_cast<std::uint8_t>(255 - shade), 90, static_cast<std::uint8_t>(i * 17)});
    }
    EXPECT_TRUE(texture->LoadRawTextureData(bytes));
    texture->Apply();
    return texture;
}

struct Tiling {
    glm::vec2 scale;
    glm::vec2 offset;
};

// A flat key colour cut out by a texture: every drawn pixel is exactly the key colour, drawn exactly where
// the texel the offset and scale pick has alpha at or above the cut-off, and nothing is drawn elsewhere.
TEST_F(RenderTest, FlatColorCutoutTestsTheTexturesAlphaAndWritesTheExactKeyColour) {
    const Color key{51.0f / 255.0f, 204.0f / 255.0f, 153.0f / 255.0f, 1};
    Ref<Material> material = MakeMaterial(ShaderKind::FlatColor, key);
    material->SetBlendMode(BlendMode::Cutout);
    material->SetMainTexture(AlphaRamp(engine()));
    Camera& camera = MakeCamera();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(1);
    // The 1 m quad covers pixels 32 to 95 on both axes of the 128 px view.
    MakeQuad("proxy", {1, 1}, material, {0, 0, 1});

    const Tiling tilings[] = {
        {{1, 1}, {0, 0}},           // one texel a 16 px block
        {{0.5f, 0.5f}, {0.5f, 0}},  // the right half of the bottom rows, magnified
        {{2, 1}, {0, 0.25f}},       // repeated twice across, shifted up a row
        {{1, 1}, {-0.25f, 0.5f}},   // a negative offset wraps round
    };
    for (const Tiling& tiling : tilings) {
        material->SetMainTextureScale(tiling.scale);
        material->SetMainTextureOffset(tiling.offset);
        for (float cutoff : {0.0f, 34.0f / 255.0f, 0.5f, 204.0f / 255.0f, 1.0f}) {
            material->SetFloat(Material::kCutoff, cutoff);
            camera.Render();
            int checked = 0;
            for (int py = 32; py < 96; ++py) {
                for (int px = 32; px < 96; ++px) {
                    const glm::vec2 uv{(px - 32 + 0.5f) / 64.0f, (py - 32 + 0.5f) / 64.0f};
                    const glm::vec2 t = uv * tiling.scale + tiling.offset;
                    const float u = (t.x - std::floor(t.x)) * 4;
                    const float v = (t.y - std::floor(t.y)) * 4;
                    // Pixels on a texel border could sample either side.
                    if (std::fabs(u - std::round(u)) < 0.1f || std::fabs(v - std::round(v)) < 0.1f) {
                        continue;
                    }
                    const int texel = static_cast<int>(v) * 4 + static_cast<int>(u);
                    const float alpha = static_cast<float>(texel * 17) / 255.0f;
                    const std::uint32_t expected = alpha >= cutoff ? PackColor(key) : kBlack;
                    ASSERT_EQ(PixelAt(camera, px, py), expected)
                        << "pixel " << px << "," << py << " texel " << texel << " cutoff " << cutoff
                        << " scale " << tiling.scale.x << "," << tiling.scale.y;
                    ++checked;
                }
            }
            EXPECT_GT(checked, 2000);
            // Nothing of the key colour leaks outside the quad.
            const int inside = CountPixels(camera, PackColor(key));
            EXPECT_LE(inside, 64 * 64);
        }
    }
}

// The ramp's top texel is 255: only a texture whose alpha stays below 1 vanishes entirely at cut-off 1.
TEST_F(RenderTest, FlatColorCutoutAtCutoffOneDrawsNothingOfATextureBelowFullAlpha) {
    Ref<Texture2D> texture = engine().CreateAsset<Texture2D>(engine(), 2, 2, TextureFormat::RGBA32);
    ASSERT_TRUE(texture->LoadRawTextureData(
        std::vector<std::uint8_t>{255, 255, 255, 254, 255, 255, 255, 0, 255, 255, 255, 128, 0, 0, 0, 200}));
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    Ref<Material> material = MakeMaterial(ShaderKind::FlatColor, {1, 0, 0, 1});
    material->SetBlendMode(BlendMode::Cutout);
    material->SetMainTexture(texture);
    material->SetFloat(Material::kCutoff, 1);
    Camera& camera = MakeCamera();
    MakeQuad("proxy", {1, 1}, material, {0, 0, 1});
    camera.Render();
    EXPECT_EQ(CountPixels(camera, kBlack), 128 * 128);
    material->SetFloat(Material::kCutoff, 254.0f / 255.0f);
    camera.Render();
    EXPECT_GT(CountPixels(camera, PackColor({1, 0, 0, 1})), 0);
}

}  // namespace
}  // namespace kiln::testing
