#pragma once

#include <algorithm>
#include <cstdint>

namespace kiln {

// A colour with alpha, each channel nominally 0 to 1 (lighting may take it above 1 until it is stored).
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// t is clamped to [0, 1].
constexpr Color Lerp(Color from, Color to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// A 0-to-1 channel as n bits: round(v * (2^n - 1)), clamped. NaN reads as 0.
inline std::uint32_t UnitToBits(float v, std::uint32_t maxValue) {
    if (!(v > 0)) {
        return 0;
    }
    if (v >= 1) {
        return maxValue;
    }
    return static_cast<std::uint32_t>(v * static_cast<float>(maxValue) + 0.5f);
}

inline std::uint8_t UnitToByte(float v) {
    return static_cast<std::uint8_t>(UnitToBits(v, 255));
}

// Pixels in memory are the bytes R, G, B, A; as a little-endian word R is the low byte.
inline std::uint32_t PackRgba8(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

inline std::uint32_t PackColor(Color c) {
    return PackRgba8(UnitToByte(c.r), UnitToByte(c.g), UnitToByte(c.b), UnitToByte(c.a));
}

inline Color UnpackColor(std::uint32_t p) {
    return {static_cast<float>(p & 0xFF) / 255.0f, static_cast<float>((p >> 8) & 0xFF) / 255.0f,
            static_cast<float>((p >> 16) & 0xFF) / 255.0f, static_cast<float>(p >> 24) / 255.0f};
}

}  // namespace kiln
