/*
 * Opens a desktop window through SDL, reports what happens in it as WindowEvents and shows
 * pictures made on the CPU. Poll drains SDL's queue and turns its events into the program's own,
 * while Present copies a picture into a texture and draws it over the window. Both work between
 * two row orders: SDL counts rows from the top, the rest of the program from the bottom. The
 * stored window height serves that flip for the pointer, so Poll and Resize keep it current. Two
 * button flags carry over between Poll calls and decide which mouse motion is reported.
 */
#include "app/SdlWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace wispdeck {

namespace {

// Leaves the other fields at their defaults; callers fill in those that the kind uses.
WindowEvent Event(WindowEvent::Kind kind) {
    WindowEvent event;
    event.kind = kind;
    return event;
}

// WindowInput compares these names as plain text, so changing one here breaks the matching key
// there. Keys without a fixed name take SDL's, which for letters is the capital: SDLK_w gives "W".
std::string KeyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_F12:
            return "F12";
        case SDLK_ESCAPE:
            return "Escape";
        default:
            break;
    }
    const char* name = SDL_GetKeyName(key);
    return name != nullptr ? std::string(name) : std::string();
}

}  // namespace

// Looks only at the environment and opens no connection. A variable that is set but empty counts
// as missing: DISPLAY=":0" gives true, DISPLAY="" with no WAYLAND_DISPLAY gives false.
bool SdlWindow::DisplayAvailable() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display != nullptr && *display != 0) || (wayland != nullptr && *wayland != 0);
}

SdlWindow::SdlWindow(const std::string& title, int width, int height) : width_(width), height_(height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        // Copied before the clean-up, whose own SDL calls may replace the error text. The clean-up
        // is done by hand because the destructor does not run when a constructor throws.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("SDL window: " + reason);
    }
    // The picture is made on the CPU; a software renderer is enough to show it and works under Xvfb.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // The second try is made only when no accelerated renderer can be had; the constructor gives
    // up when both fail.
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("SDL renderer: " + reason);
    }
}

SdlWindow::~SdlWindow() {
    // The texture goes first because SDL frees a renderer's textures along with it, and destroying
    // it afterwards would use a dead handle. It is null when nothing was ever presented.
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    // The video subsystem stays up until the process ends: quitting it unloads the X libraries, whose
    // last allocations the leak checker then cannot even name, and a later window would load them again.
}

std::vector<WindowEvent> SdlWindow::Poll() {
    std::vector<WindowEvent> events;
    SDL_Event e;
    // Turns SDL's row, counted from the top, into one counted from the bottom: in a window 600
    // high, row 0 becomes 599 and row 599 becomes 0. It reads height_ at the time of the call, so
    // a resize earlier in the same batch already counts.
    auto pointer = [this](WindowEvent::Kind kind, int x, int y) {
        WindowEvent event;
        event.kind = kind;
        event.x = static_cast<float>(x);
        event.y = static_cast<float>(height_ - 1 - y);
        return event;
    };
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                // Close is only reported; the window stays open until its owner destroys it.
                events.push_back(Event(WindowEvent::Kind::Close));
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    events.push_back(Event(WindowEvent::Kind::FocusGained));
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    events.push_back(Event(WindowEvent::Kind::FocusLost));
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    events.push_back(Event(WindowEvent::Kind::Minimised));
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    // SDL sends SIZE_CHANGED for the program's own size changes too, not just for
                    // the user's, so a call to Resize can also come back as a Resized event.
                    events.push_back(Event(WindowEvent::Kind::Restored));
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    width_ = e.window.data1;
                    height_ = e.window.data2;
                    WindowEvent event = Event(WindowEvent::Kind::Resized);
                    event.width = width_;
                    event.height = height_;
                    events.push_back(event);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    pointerDown_ = true;
                    events.push_back(pointer(WindowEvent::Kind::PointerDown, e.button.x, e.button.y));
                } else if (e.button.button == SDL_BUTTON_RIGHT) {
                    looking_ = true;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // A release counts only after a press seen here, so a PointerUp is not reported
                // without its PointerDown.
                if (e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
                    pointerDown_ = false;
                    events.push_back(pointer(WindowEvent::Kind::PointerUp, e.button.x, e.button.y));
                } else if (e.button.button == SDL_BUTTON_RIGHT) {
                    looking_ = false;
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion with no left button held is dropped, since a finger that is not down has
                // no position. With both buttons held, one motion gives a PointerMove and a
                // LookDrag.
                if (pointerDown_) {
                    events.push_back(pointer(WindowEvent::Kind::PointerMove, e.motion.x, e.motion.y));
                }
                if (looking_) {
                    WindowEvent event = Event(WindowEvent::Kind::LookDrag);
                    // For LookDrag, x and y are the distance moved since the last motion, not a
                    // position, and y stays positive downwards.
                    event.x = static_cast<float>(e.motion.xrel);
                    event.y = static_cast<float>(e.motion.yrel);
                    events.push_back(event);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is left out, so a key held for long gives one KeyDown and later one
                // KeyUp.
                if (e.key.repeat == 0) {
                    WindowEvent event =
                        Event(e.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp);
                    event.key = KeyName(e.key.keysym.sym);
                    events.push_back(event);
                }
                break;
            default:
                break;
        }
    }
    return events;
}

// The picture must be tightly packed, 4 bytes a pixel, so the buffer holds at least width * height
// * 4 bytes.
void SdlWindow::Present(const std::uint8_t* rgba, int width, int height) {
    if (rgba == nullptr || width <= 0 || height <= 0) {
        return;
    }
    // The texture is kept from frame to frame and made anew only when the picture size changes. If
    // making it fails, texture_ is null and the next call tries again.
    if (texture_ == nullptr || textureWidth_ != width || textureHeight_ != height) {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
        }
        // ABGR8888 names the order within a 32-bit number; on a little-endian machine the bytes in
        // memory then run R, G, B, A, as in the source.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width,
                                     height);
        textureWidth_ = width;
        textureHeight_ = height;
        if (texture_ == nullptr) {
            return;
        }
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) {
        return;
    }
    // The engine stores rows bottom first; SDL wants the top row first.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Copied row by row because of the flip, and because SDL's pitch may be wider than a row. With
    // 3 rows, target row 0 takes source row 2.
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = rgba + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch, source, row);
    }
    SDL_UnlockTexture(texture_);
    SDL_RenderClear(renderer_);
    // With no rectangles given, the whole picture is stretched over the whole window, so the two
    // sizes need not agree.
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlWindow::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void SdlWindow::Resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    // Stored at once rather than on SDL's later event, so that pointer positions are flipped with
    // the new height from here on.
    width_ = width;
    height_ = height;
}

}  // namespace wispdeck
