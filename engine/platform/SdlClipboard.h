#pragma once

#include <memory>
#include <string>

#include "engine/device/ClipboardBackend.h"

namespace kiln {

class Log;

// The desktop's clipboard through SDL2. It needs SDL's video subsystem, which it starts itself (SDL counts
// the starts, so the window's own start is not disturbed).
// Does: plain UTF-8 text in and out. Does not: images, rich text, the X primary selection, or notice
// changes made by other programs between reads.
class SdlClipboard : public ClipboardBackend {
public:
    // Null, with a warning, when there is no display to hold a clipboard.
    static std::unique_ptr<SdlClipboard> Create(Log& log);
    ~SdlClipboard() override;
    SdlClipboard(const SdlClipboard&) = delete;
    SdlClipboard& operator=(const SdlClipboard&) = delete;

    // "sdl:" and SDL's video driver ("sdl:x11", "sdl:wayland").
    std::string_view name() const override { return name_; }
    std::string Get() override;
    // Text up to its first NUL, as C strings carry it.
    bool Set(const std::string& text, std::string& error) override;

private:
    explicit SdlClipboard(std::string name) : name_(std::move(name)) {}

    std::string name_;
};

}  // namespace kiln
