/*
 * Generates one noise texture and the cut-out materials that share it, and keeps them all in the
 * engine's Resources service under path strings. Register has to run before RegisterSkin, which
 * loads the noise back instead of making it again. Materials come in live and still pairs that are
 * built alike and differ only in path and name. Without the service the two registering functions
 * do nothing and the three lookups return null.
 */
#include "scenes/GhostMaterials.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Perlin.h"
#include "engine/render/Material.h"
#include "engine/render/Resources.h"
#include "engine/render/Texture2D.h"
#include "scenes/KeyColors.h"

namespace wispdeck::GhostMaterials {

namespace {

constexpr std::string_view kNoisePath = "ghost/noise";
// The lowest alpha: a shown ghost's cut-off (about 0.84 on the skin, 0.46 on the parts) keeps most of
// the surface, and the climb to 1 eats through the noise from its thin spots.
constexpr float kMinAlpha = 0.805f;

// Builds both the key and the material's name: kHead with still set gives "ghost/still/ghosthead".
// Register and Part both go through here, so the stored and the requested path cannot drift apart.
std::string PartPath(std::string_view part, bool still) {
    return std::string("ghost/") + (still ? "still/" : "live/") + std::string(part);
}

// Skins have a branch of their own, as in "ghost/skin/live/drifter", so a model's name cannot
// clash with a part's.
std::string SkinPath(std::string_view name, bool still) {
    return std::string("ghost/skin/") + (still ? "still/" : "live/") + std::string(name);
}

// Two octaves, both whole periods across the texture, so it tiles.
float Octaves(int x, int y, float shift) {
    // 8 cells over 64 texels is 0.125 of a cell per texel. The cast matters: in whole numbers 8 /
    // 64 would be 0.
    const float cells = static_cast<float>(kNoisePeriod) / kNoiseSize;
    const float fx = static_cast<float>(x) + shift;
    const float fy = static_cast<float>(y) + shift;
    // The coarse octave spans 8 cells and the fine one 16, each with its own period passed along
    // so that both wrap at the texture's edge. The weights add up to 1.
    return 0.65f * kiln::PerlinNoise(fx * cells, fy * cells, kNoisePeriod) +
           0.35f * kiln::PerlinNoise(fx * cells * 2, fy * cells * 2, kNoisePeriod * 2);
}

// Samples the noise row by row and stretches it to exactly 0 to 1, so the alpha range made from it
// is used in full. A raw range of -0.4 to 0.6, for example, turns 0.1 into 0.5.
std::vector<float> Stretched(float shift) {
    std::vector<float> values;
    values.reserve(static_cast<std::size_t>(kNoiseSize * kNoiseSize));
    for (int y = 0; y < kNoiseSize; ++y) {
        for (int x = 0; x < kNoiseSize; ++x) {
            values.push_back(Octaves(x, y, shift));
        }
    }
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    // Copied out before the loop, which overwrites the very element the iterator points to.
    const float lo = *low;
    // The floor keeps a perfectly even field from dividing by zero; its values then all come out
    // as 0.
    const float span = std::max(*high - lo, 1e-6f);
    for (float& v : values) {
        v = (v - lo) / span;
    }
    return values;
}

// Packs two fields into one RGBA texture: the cut field goes into alpha, which decides where the
// surface vanishes, and the shade field into the grey of the colour channels.
kiln::Ref<kiln::Texture2D> MakeNoise(kiln::Engine& engine) {
    const std::vector<float> cut = Stretched(0);
    // A second, shifted field shades the skin so it shimmers where it is not cut.
    const std::vector<float> shade = Stretched(17.5f);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(cut.size() * 4);
    for (std::size_t i = 0; i < cut.size(); ++i) {
        // Shade 0 to 1 becomes grey 204 to 255, so the shimmer darkens by a fifth at most.
        const auto grey = static_cast<std::uint8_t>(std::lround(255 * (0.8f + 0.2f * shade[i])));
        // Maps cut 0 to kMinAlpha and cut 1 to kMaxAlpha: as bytes, 0 gives 205, 0.5 gives 230 and
        // 1 gives 254.
        const float alpha = kMinAlpha + (kMaxAlpha / 255.0f - kMinAlpha) * cut[i];
        // The cap makes sure that rounding never yields 255, which would survive a cut-off of 1.
        const auto a = static_cast<std::uint8_t>(std::min<long>(kMaxAlpha, std::lround(alpha * 255)));
        bytes.insert(bytes.end(), {grey, grey, grey, a});
    }
    kiln::Ref<kiln::Texture2D> texture =
        engine.CreateAsset<kiln::Texture2D>(engine, kNoiseSize, kNoiseSize, kiln::TextureFormat::RGBA32);
    texture->SetName("Ghost Noise");
    texture->LoadRawTextureData(bytes);
    texture->Apply();
    return texture;
}

kiln::Ref<kiln::Material> CutOut(kiln::Engine& engine, kiln::ShaderKind shader, kiln::Color color,
                                 const kiln::Ref<kiln::Texture2D>& noise) {
    kiln::Ref<kiln::Material> material = engine.CreateAsset<kiln::Material>(engine, shader);
    material->SetColor(color);
    material->SetBlendMode(kiln::BlendMode::Cutout);
    material->SetMainTexture(noise);
    // The noise repeats twice along each texture axis, which works because it tiles.
    material->SetMainTextureScale({2, 2});
    // Made dissolved: a ghost's look climbs down from here only once it is shown.
    material->SetFloat(kiln::Material::kCutoff, 1);
    return material;
}

// A linear search by name. A part that is not in the table gets white, so the part constants have
// to match the table's kinds to get their own colours.
kiln::Color KeyColor(std::string_view part) {
    for (const KeyColors::Entry& entry : KeyColors::kTable) {
        if (entry.kind == part) {
            return entry.color();
        }
    }
    return kiln::Color::White();
}

}  // namespace

void Register(kiln::Engine& engine) {
    auto* resources = engine.FindService<kiln::Resources>();
    if (resources == nullptr) {
        return;
    }
    const kiln::Ref<kiln::Texture2D> noise = MakeNoise(engine);
    resources->Register(std::string(kNoisePath), noise);
    // Four parts, each live and still, make eight materials on the one texture.
    for (std::string_view part : {kHead, kBody, kHand, kFoot}) {
        for (bool still : {false, true}) {
            kiln::Ref<kiln::Material> material =
                CutOut(engine, kiln::ShaderKind::FlatColor, KeyColor(part), noise);
            material->SetName(PartPath(part, still));
            resources->Register(PartPath(part, still), material);
        }
    }
}

void RegisterSkin(kiln::Engine& engine, std::string_view name, kiln::Color tint) {
    auto* resources = engine.FindService<kiln::Resources>();
    if (resources == nullptr) {
        return;
    }
    // Loaded from Resources, so every skin shares the texture that Register stored.
    const kiln::Ref<kiln::Texture2D> noise = Noise(engine);
    for (bool still : {false, true}) {
        kiln::Ref<kiln::Material> material = CutOut(engine, kiln::ShaderKind::Lit, tint, noise);
        material->SetName(SkinPath(name, still));
        resources->Register(SkinPath(name, still), material);
    }
}

kiln::Ref<kiln::Texture2D> Noise(kiln::Engine& engine) {
    auto* resources = engine.FindService<kiln::Resources>();
    return resources != nullptr ? resources->Load<kiln::Texture2D>(kNoisePath) : nullptr;
}

// Returns the shared material stored by Register, so a change made directly to it would show up
// for everyone who loads it.
kiln::Ref<kiln::Material> Part(kiln::Engine& engine, std::string_view part, bool still) {
    auto* resources = engine.FindService<kiln::Resources>();
    return resources != nullptr ? resources->Load<kiln::Material>(PartPath(part, still)) : nullptr;
}

kiln::Ref<kiln::Material> Skin(kiln::Engine& engine, std::string_view name, bool still) {
    auto* resources = engine.FindService<kiln::Resources>();
    return resources != nullptr ? resources->Load<kiln::Material>(SkinPath(name, still)) : nullptr;
}

}  // namespace wispdeck::GhostMaterials
