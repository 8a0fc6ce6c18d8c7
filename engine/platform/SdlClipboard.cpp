/*
 * Passes text to and from SDL's clipboard, holding one start of the video subsystem from a
 * successful Create until destruction.
 */
#include "engine/platform/SdlClipboard.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace kiln {

std::unique_ptr<SdlClipboard> SdlClipboard::Create(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log.Warning("SdlClipboard: no system clipboard: {}", SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to drivers whose clipboard is only its own memory.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (driver.empty() || driver == "offscreen" || driver == "dummy") {
        // The start is given back here because no object will be made to do it later.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        log.Warning("SdlClipboard: no system clipboard: no display");
        return nullptr;
    }
    return std::unique_ptr<SdlClipboard>(new SdlClipboard("sdl:" + driver));
}

SdlClipboard::~SdlClipboard() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlClipboard::Get() {
    char* text = SDL_GetClipboardText();
    if (text == nullptr) {
        return "";
    }
    // SDL hands over ownership of the text, so it is copied and then released with SDL_free. An
    // empty clipboard and a failed read both give an empty string.
    std::string copy(text);
    SDL_free(text);
    return copy;
}

bool SdlClipboard::Set(const std::string& text, std::string& error) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace kiln
