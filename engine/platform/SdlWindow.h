#pragma once

#include <memory>
#include <string>

#include "engine/platform/Window.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace kiln {

// The desktop window through SDL2.
// Does: a resizable window, presenting the engine's screen image scaled to the window, the mouse as one
// finger (left button), a right-button drag to look around, the keyboard, focus, minimise and close, all
// reported as WindowEvents; what they do to the game is the app's business. Does not: multi-touch,
// high-DPI scaling, game controllers, text input.
class SdlWindow : public Window {
public:
    // Fails with std::runtime_error (SDL's reason) when no display can be opened.
    SdlWindow(const std::string& title, int width, int height);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    std::vector<WindowEvent> Poll() override;
    void Present(const std::uint8_t* rgba, int width, int height) override;
    void SetTitle(const std::string& title) override;
    void Resize(int width, int height) override;
    int width() const override { return width_; }
    int height() const override { return height_; }

    // True when SDL can open a window here (a display exists).
    static bool DisplayAvailable();

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool pointerDown_ = false;
    bool looking_ = false;
};

}  // namespace kiln
