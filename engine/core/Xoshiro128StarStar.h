#pragma once

#include <array>
#include <cstdint>

#include "engine/core/RandomSource.h"

namespace kiln {

// xoshiro128** (Blackman and Vigna) with its state filled from a 32-bit seed by SplitMix32.
class Xoshiro128StarStar : public RandomSource {
public:
    using State = std::array<std::uint32_t, 4>;

    explicit Xoshiro128StarStar(std::uint32_t seed = 0);
    // For checks against published sequences; an all-zero state (which would only ever give 0) is
    // replaced by the state of seed 0.
    static Xoshiro128StarStar FromState(const State& state);

    std::uint32_t Next() override;
    void Seed(std::uint32_t seed) override;
    const State& state() const { return state_; }

private:
    State state_{};
};

}  // namespace kiln
