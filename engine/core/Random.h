#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/RandomSource.h"

namespace kiln {

// The engine's one random generator. Every draw below is defined on the raw 32-bit draws of its source,
// so a test can script exactly what the game sees.
class Random {
public:
    // xoshiro128** seeded with 0.
    Random();

    // Restarts the generator from seed; the seed's bits are read as unsigned, so negative seeds work.
    // A scripted source keeps its place.
    void InitState(std::int32_t seed);
    // A null source puts back the generator seeded with 0.
    void SetSource(std::unique_ptr<RandomSource> source);

    std::uint32_t NextRaw();
    // In [0, 1], both ends included: (draw >> 8) / (2^24 - 1).
    float value();
    // a + (b - a) * value(): both ends included, and a draw of 1 gives exactly b.
    float Range(float a, float b);
    // In [a, b): a + draw mod (b - a), in 64 bits so the widest span does not overflow.
    // Gives a, without drawing, when b <= a.
    int Range(int a, int b);

    glm::vec2 insideUnitCircle();
    glm::vec3 insideUnitSphere();
    glm::vec3 onUnitSphere();
    // Uniform over all rotations (Shoemake), from three values.
    glm::quat rotation();

private:
    // Three draws in [-1, 1] taken x, then y, then z.
    glm::vec3 SignedTriple();

    std::unique_ptr<RandomSource> source_;
};

}  // namespace kiln
