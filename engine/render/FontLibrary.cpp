/*
 * Loads each of the two font styles on its first request and keeps the outcome, success or
 * failure, until the folder changes.
 */
#include "engine/render/FontLibrary.h"

#include "engine/core/Log.h"

namespace kiln {

FontLibrary::FontLibrary(Log& log, std::string folder) : log_(&log), folder_(std::move(folder)) {}
FontLibrary::~FontLibrary() = default;

void FontLibrary::SetFolder(std::string folder) {
    folder_ = std::move(folder);
    for (int i = 0; i < 2; ++i) {
        // Pointers handed out by Get dangle from here on.
        fonts_[i].reset();
        tried_[i] = false;
    }
}

FontFace* FontLibrary::Get(FontStyle style) {
    const int i = style == FontStyle::Bold ? 1 : 0;
    if (!tried_[i]) {
        // Set before loading, so a failed load is neither retried nor logged again.
        tried_[i] = true;
        const std::string path = folder_ + (i == 1 ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
        std::string error;
        fonts_[i] = FontFace::FromFile(path, error);
        if (!fonts_[i]) {
            log_->Error("FontLibrary: {}; text in this style draws nothing", error);
        }
    }
    return fonts_[i].get();
}

}  // namespace kiln
