#pragma once

#include <cstdint>

namespace wispdeck {

// Every payout of money, experience or analysis tickets goes through here: the sum is held in
// [0, INT32_MAX], so a large reward or a long streak can never wrap a balance into the negative.
void AddReward(int& value, std::int64_t amount);

// Banked analysis time is counted in 64-bit ticks: the sum is held in [0, INT64_MAX].
void AddReward(std::int64_t& value, std::int64_t amount);

}  // namespace wispdeck
