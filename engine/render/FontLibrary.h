#pragma once

#include <memory>
#include <string>

#include "engine/render/FontFace.h"

namespace kiln {

class Log;

enum class FontStyle { Normal, Bold };

// DejaVu Sans and DejaVu Sans Bold, read from the fonts folder on first use. A missing font is logged once
// and reads as none; text then draws nothing.
class FontLibrary {
public:
    static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";

    explicit FontLibrary(Log& log, std::string folder = kDefaultFolder);
    ~FontLibrary();

    void SetFolder(std::string folder);
    FontFace* Get(FontStyle style);

private:
    Log* log_;
    std::string folder_;
    std::unique_ptr<FontFace> fonts_[2];
    bool tried_[2] = {false, false};
};

}  // namespace kiln
