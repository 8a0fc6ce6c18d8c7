#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace kiln {
class Engine;
class Material;
class Texture2D;
}  // namespace kiln

namespace wispdeck {

// The ghost's shared look, made once per Engine: one tileable noise texture every ghost material cuts
// out by, a lit skin pair (live, still) for each model's tint, and the four detection parts' pairs in
// their key colours. Every ghost renderer works on its own instance of these.
namespace GhostMaterials {

// The four detection part groups, by the key colour each is drawn in.
inline constexpr std::string_view kHead = "ghosthead";
inline constexpr std::string_view kBody = "ghostbody";
inline constexpr std::string_view kHand = "ghosthand";
inline constexpr std::string_view kFoot = "ghostfoot";

// The noise is this many texels a side and repeats this many lattice cells across.
inline constexpr int kNoiseSize = 64;
inline constexpr int kNoisePeriod = 8;
// The highest alpha a texel gets: a cut-off of 1 then clears every pixel.
inline constexpr int kMaxAlpha = 254;

// Makes the noise texture and the part materials, once per Engine; without a Resources service there is
// nowhere to keep them and nothing is made.
void Register(kiln::Engine& engine);
// Makes the lit skin pair of a tint under `name`, once per Engine, after Register.
void RegisterSkin(kiln::Engine& engine, std::string_view name, kiln::Color tint);

kiln::Ref<kiln::Texture2D> Noise(kiln::Engine& engine);
// A part group's material (one of kHead, kBody, kHand, kFoot), live or still.
kiln::Ref<kiln::Material> Part(kiln::Engine& engine, std::string_view part, bool still);
// A skin's material, live or still.
kiln::Ref<kiln::Material> Skin(kiln::Engine& engine, std::string_view name, bool still);

}  // namespace GhostMaterials

}  // namespace wispdeck
