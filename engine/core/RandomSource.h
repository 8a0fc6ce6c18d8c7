#pragma once

#include <cstdint>

namespace kiln {

// Where Random's raw 32-bit draws come from: the real generator, or a list a test scripts.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint32_t Next() = 0;
    // Restarts the sequence from a seed. A source with nothing to seed (a scripted list) ignores it, so a
    // test's draws reach the code under test even when that code seeds the generator itself.
    virtual void Seed(std::uint32_t seed) { static_cast<void>(seed); }
};

}  // namespace kiln
