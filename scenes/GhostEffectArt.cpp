/*
 * Paints the orb and the handprint texel by texel from distance formulas, then registers the
 * textures and the sprite and materials made from them. The orb, the trail and the print each get
 * a flat material in their key colour for the detection camera. For the orb and the print it is
 * cut out by the same texture the player sees, so changing a painting formula or a cutoff also
 * changes the outline that is detected.
 */
#include "scenes/GhostEffectArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Perlin.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "scenes/KeyColors.h"

namespace wispdeck::GhostEffectArt {

namespace {

constexpr int kOrbTexels = 64;
constexpr int kHandTexels = 128;

// A bright disc with a faint rim inside a wide soft halo, white at the heart and cooler outwards.
kiln::Color OrbTexel(float r) {
    // The disc is solid up to r = 0.3 and gone at 0.44; at 0.37 it is at half strength.
    const float disc = 1 - kiln::SmoothStep(0, 1, (r - 0.3f) / 0.14f);
    const float rim = 0.35f * std::exp(-std::pow((r - 0.4f) / 0.035f, 2.0f));
    // The halo falls from 0.45 at the centre to 0 at r = 1, so the texture's corners, where r
    // reaches about 1.41, stay clear.
    const float halo = r < 1 ? 0.45f * (1 - r) * (1 - r) : 0.0f;
    const float alpha = kiln::Clamp01(std::max(0.85f * disc + rim, halo));
    const float cool = kiln::Clamp01(r / 0.9f);
    return {1 - 0.2f * cool, 1 - 0.08f * cool, 1, alpha};
}

// Signed distance to a segment with round ends, negative inside. Clamping t gives the ends their
// caps; a and b must differ, or the division is by zero.
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 ab = b - a;
    const float t = kiln::Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
    return glm::length(p - (a + t * ab)) - radius;
}

// Distance outside a left hand seen palm on, in the unit square (negative inside).
float HandDistance(glm::vec2 p) {
    const glm::vec2 palm = (p - glm::vec2(0.52f, 0.36f)) / glm::vec2(0.2f, 0.2f);
    // Scaling by the radius turns the result back into unit-square distance, -0.2 at the palm's
    // centre. This is exact only while both radii above are equal.
    float distance = (glm::length(palm) - 1) * 0.2f;
    const glm::vec2 fingers[4][2] = {{{0.37f, 0.5f}, {0.33f, 0.76f}},
                                     {{0.48f, 0.52f}, {0.47f, 0.88f}},
                                     {{0.59f, 0.52f}, {0.61f, 0.85f}},
                                     {{0.68f, 0.48f}, {0.74f, 0.72f}}};
    for (const auto& finger : fingers) {
        // The minimum of the distances joins the shapes into one outline.
        distance = std::min(distance, Capsule(p, finger[0], finger[1], 0.048f));
    }
    distance = std::min(distance, Capsule(p, {0.36f, 0.3f}, {0.17f, 0.5f}, 0.055f));
    return distance;
}

// The print's smudge: full inside the hand's outline, uneven where the skin pressed less.
kiln::Color HandTexel(glm::vec2 p) {
    // The edge fades over 0.012, about one and a half texels at 128: full at -0.006, half on the
    // outline, nothing at +0.006.
    const float inside = kiln::Clamp01(0.5f - HandDistance(p) / 0.012f);
    const float smudge = 0.6f + 0.4f * kiln::PerlinNoise(p.x * 14 + 3.1f, p.y * 14 + 7.7f);
    return {1, 1, 1, inside * smudge};
}

// Samples at texel centres, so the first of 64 columns is at 0.5 / 64, and fills row by row from y
// = 0.
kiln::Ref<kiln::Texture2D> MakeTexture(kiln::Engine& engine, int size, auto texel) {
    kiln::Ref<kiln::Texture2D> texture = engine.CreateAsset<kiln::Texture2D>(engine, size, size);
    std::vector<kiln::Color> pixels;
    pixels.reserve(static_cast<std::size_t>(size * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            pixels.push_back(texel(glm::vec2((x + 0.5f) / size, (y + 0.5f) / size)));
        }
    }
    texture->SetPixels(pixels);
    // Clamping keeps filtering at one border from blending in texels of the opposite one.
    texture->SetWrapMode(kiln::TextureWrapMode::Clamp);
    texture->Apply();
    return texture;
}

// Makes a new material with the key's colour copied in, so the blend mode and texture set on it
// later do not reach the shared key material. If the kind has no key, the material keeps its
// default colour.
kiln::Ref<kiln::Material> KeyMaterial(kiln::Engine& engine, std::string_view kind) {
    kiln::Ref<kiln::Material> material =
        engine.CreateAsset<kiln::Material>(engine, kiln::ShaderKind::FlatColor);
    if (kiln::Ref<kiln::Material> key = KeyColors::Material(engine, kind)) {
        material->SetColor(key->color());
    }
    material->SetTwoSided(true);
    return material;
}

}  // namespace

void Register(kiln::Engine& engine) {
    auto* resources = engine.FindService<kiln::Resources>();
    if (resources == nullptr) {
        return;
    }
    resources->Register(std::string(kQuad), kiln::MeshBuilder::Create(engine, kiln::PrimitiveType::Quad));

    // Doubling the distance from the centre makes r = 1 at the middle of each side.
    kiln::Ref<kiln::Texture2D> orb = MakeTexture(
        engine, kOrbTexels, [](glm::vec2 p) { return OrbTexel(glm::length(p - glm::vec2(0.5f)) * 2); });
    resources->Register(std::string(kOrbTexture), orb);
    // 64 texels at 64 / 2 = 32 per metre give the sprite its 2 metres.
    resources->Register(std::string(kOrbSprite),
                        engine.CreateAsset<kiln::Sprite>(orb, kiln::Rect{0, 0, kOrbTexels, kOrbTexels},
                                                         glm::vec2(0.5f), kOrbTexels / kOrbSize));
    // The detection camera sees the orb's bright disc, not its halo.
    kiln::Ref<kiln::Material> orbDetection = KeyMaterial(engine, "ghostorb");
    orbDetection->SetBlendMode(kiln::BlendMode::Cutout);
    orbDetection->SetMainTexture(orb);
    // The halo peaks at 0.45 and so never passes 0.5; the cut falls near r = 0.4, at the disc's
    // rim.
    orbDetection->SetFloat(kiln::Material::kCutoff, 0.5f);
    resources->Register(std::string(kOrbDetection), orbDetection);

    resources->Register(std::string(kTrailDetection), KeyMaterial(engine, "ghosttrail"));

    kiln::Ref<kiln::Texture2D> hand = MakeTexture(engine, kHandTexels, HandTexel);
    resources->Register(std::string(kHandTexture), hand);
    kiln::Ref<kiln::Material> print = engine.CreateAsset<kiln::Material>(engine, kiln::ShaderKind::Unlit);
    print->SetBlendMode(kiln::BlendMode::Transparent);
    print->SetMainTexture(hand);
    // The glow of a print under UV light; invisible until a light reveals it.
    print->SetColor({0.62f, 0.95f, 1, 0});
    resources->Register(std::string(kPrint), print);
    kiln::Ref<kiln::Material> printDetection = KeyMaterial(engine, "handprint");
    printDetection->SetBlendMode(kiln::BlendMode::Cutout);
    printDetection->SetMainTexture(hand);
    // The smudge goes down to about 0.6 inside the hand, so 0.3 keeps the whole print without
    // holes and trims only the soft edge.
    printDetection->SetFloat(kiln::Material::kCutoff, 0.3f);
    resources->Register(std::string(kPrintDetection), printDetection);
}

}  // namespace wispdeck::GhostEffectArt
