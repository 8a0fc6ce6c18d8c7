#pragma once

#include <cstdint>

namespace wispdeck::RunLimits {

// What a script line or a flag may ask of a run. Every bound keeps a frame count inside an int and the
// device clocks' 64-bit nanoseconds far from their end, so no number a person types wraps anything.

// A frame's time in seconds: at most a thousand frames a second, at most an hour a frame.
constexpr double kMinFrameTime = 1e-3;
constexpr double kMaxFrameTime = 3600;
// A timed action's or a run's length in seconds (about 28 hours), and the most frames one may run: the
// longest wait at the shortest frame is exactly that many.
constexpr double kMaxSeconds = 1e5;
constexpr double kMaxFrames = kMaxSeconds / kMinFrameTime;
// A pause moves the clocks by at most a century.
constexpr double kMaxPause = 100 * 365.25 * 86400;
// Any other number (a position, an angle, a pixel, a level) stays within this.
constexpr double kMaxMagnitude = 1e9;
// A seed is 32 bits read either way: -1 and 4294967295 are the same seed.
constexpr double kMinSeed = -2147483648.0;
constexpr double kMaxSeed = 4294967295.0;
// A local time's offset from UTC, in minutes: the widest the world uses is under 18 hours.
constexpr int kMaxUtcOffsetMinutes = 18 * 60;

// A whole number within [kMinSeed, kMaxSeed] as the seed's 32 bits.
constexpr std::int32_t SeedBits(std::int64_t seed) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(seed));
}

}  // namespace wispdeck::RunLimits
