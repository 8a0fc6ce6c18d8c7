/*
 * Gives each constructed face the next value of an atomic counter that starts at 1.
 */
#include "engine/ui/GlyphFace.h"

#include <atomic>

namespace kiln::ui {

namespace {
std::atomic<std::uint64_t> nextFaceId{1};
}

GlyphFace::GlyphFace() : id_(nextFaceId.fetch_add(1)) {}

}  // namespace kiln::ui
