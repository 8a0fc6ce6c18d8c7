/*
 * Replays the given draws in a loop; the constructor's non-empty check keeps Next's index and
 * modulo valid.
 */
#include "engine/core/ScriptedRandomSource.h"

#include <stdexcept>
#include <utility>

namespace kiln {

ScriptedRandomSource::ScriptedRandomSource(std::vector<std::uint32_t> draws) : draws_(std::move(draws)) {
    if (draws_.empty()) {
        throw std::invalid_argument("ScriptedRandomSource needs at least one draw");
    }
}

std::uint32_t ScriptedRandomSource::Next() {
    const std::uint32_t draw = draws_[next_];
    // With three draws the position runs 0, 1, 2, 0.
    next_ = (next_ + 1) % draws_.size();
    ++drawCount_;
    return draw;
}

}  // namespace kiln
