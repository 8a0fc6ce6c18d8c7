#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace kiln {
class Engine;
class Material;
}  // namespace kiln

namespace wispdeck {

class EvidenceCapture;

// The flat colours the detection camera draws each evidence kind in, matched against its picture in this
// order. Each is exact in 8 bits, none is black (black pixels are the background) and every two lie far
// enough apart that one never matches the other.
namespace KeyColors {

struct Entry {
    std::string_view kind;
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;

    kiln::Color color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }
};

inline constexpr std::array<Entry, 14> kTable = {{
    {"handprint", 255, 64, 160},
    {"ghostorb", 64, 255, 255},
    {"ghosttrail", 255, 255, 64},
    {"ghostbody", 255, 0, 0},
    {"ghostfoot", 0, 0, 255},
    {"ghosthand", 0, 255, 0},
    {"ghosthead", 255, 128, 0},
    {"candle", 255, 200, 128},
    {"clipboard", 128, 0, 255},
    {"compass", 0, 128, 128},
    {"dowsing", 128, 128, 0},
    {"emf", 0, 255, 128},
    {"motion", 128, 0, 64},
    {"thrown", 64, 128, 255},
}};

// The resource path of a kind's shared flat material.
std::string MaterialPath(std::string_view kind);

// Makes the 14 flat materials once per Engine and registers them with its resources.
void Register(kiln::Engine& engine);

// A kind's shared flat material; null, with an error, for a kind the table does not hold or before
// Register.
kiln::Ref<kiln::Material> Material(kiln::Engine& engine, std::string_view kind);

// Hands the capture its key-colour materials, one field per kind.
void GiveCapture(EvidenceCapture& capture, kiln::Engine& engine);

}  // namespace KeyColors

}  // namespace wispdeck
