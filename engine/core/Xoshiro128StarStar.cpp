#include "engine/core/Xoshiro128StarStar.h"

#include <bit>

namespace kiln {
namespace {

std::uint32_t SplitMix32(std::uint32_t& x) {
    std::uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace

Xoshiro128StarStar::Xoshiro128StarStar(std::uint32_t seed) {
    Seed(seed);
}

Xoshiro128StarStar Xoshiro128StarStar::FromState(const State& state) {
    Xoshiro128StarStar generator;
    if (state != State{}) {
        generator.state_ = state;
    }
    return generator;
}

void Xoshiro128StarStar::Seed(std::uint32_t seed) {
    // SplitMix32's output is a bijection of distinct inputs, so at most one word is zero and the state
    // can never be all zero.
    std::uint32_t x = seed;
    for (std::uint32_t& word : state_) {
        word = SplitMix32(x);
    }
}

std::uint32_t Xoshiro128StarStar::Next() {
    State& s = state_;
    const std::uint32_t result = std::rotl(s[1] * 5u, 7) * 9u;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = std::rotl(s[3], 11);
    return result;
}

}  // namespace kiln
