#include "state/Reward.h"

#include <algorithm>
#include <limits>

namespace wispdeck {

void AddReward(int& value, std::int64_t amount) {
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    // Both terms fit in 33 bits once the amount is clamped, so the 64-bit sum cannot overflow.
    const std::int64_t sum = std::int64_t{value} + std::clamp(amount, -2 * kMax, 2 * kMax);
    value = static_cast<int>(std::clamp<std::int64_t>(sum, 0, kMax));
}

void AddReward(std::int64_t& value, std::int64_t amount) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t sum = 0;
    if (__builtin_add_overflow(value, amount, &sum)) {
        value = amount > 0 ? kMax : 0;
        return;
    }
    value = std::max<std::int64_t>(sum, 0);
}

}  // namespace wispdeck
