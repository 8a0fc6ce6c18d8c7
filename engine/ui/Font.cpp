/*
 * Takes shared ownership of both faces and throws std::invalid_argument on a null regular one,
 * because the accessors dereference it unchecked.
 */
#include "engine/ui/Font.h"

#include <stdexcept>

namespace kiln::ui {

Font::Font(std::shared_ptr<const GlyphFace> regular, std::shared_ptr<const GlyphFace> bold)
    : regular_(std::move(regular)), bold_(std::move(bold)) {
    if (!regular_) {
        throw std::invalid_argument("Font: a font needs a regular face");
    }
}

}  // namespace kiln::ui
