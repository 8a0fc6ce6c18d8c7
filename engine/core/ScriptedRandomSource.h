#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/RandomSource.h"

namespace kiln {

// Raw draws a test chooses, handed out in order. After the last one the list starts again from the first,
// so a test that scripts one value gets it forever. Seeding does not move the position.
class ScriptedRandomSource : public RandomSource {
public:
    // Throws std::invalid_argument for an empty list: there would be nothing to draw.
    explicit ScriptedRandomSource(std::vector<std::uint32_t> draws);

    std::uint32_t Next() override;
    // How many draws have been taken, for tests that check how much a call consumed.
    std::size_t drawCount() const { return drawCount_; }

private:
    std::vector<std::uint32_t> draws_;
    std::size_t next_ = 0;
    std::size_t drawCount_ = 0;
};

}  // namespace kiln
