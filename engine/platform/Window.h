#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kiln {

// What the desktop window reports, in the window's pixels with y measured up from the bottom edge, as the
// engine's screen coordinates are.
struct WindowEvent {
    enum class Kind {
        Close,
        FocusGained,
        FocusLost,
        Minimised,
        Restored,
        Resized,
        PointerDown,
        PointerMove,
        PointerUp,
        LookDrag,  // right-button drag: dx, dy in pixels
        KeyDown,
        KeyUp,
    };
    Kind kind = Kind::Close;
    float x = 0;
    float y = 0;
    int width = 0;
    int height = 0;
    std::string key;  // key name: "W", "Left", "F12", ...
};

// The window the game is shown in. The SDL2 backend is the real one; tests use none.
class Window {
public:
    virtual ~Window() = default;
    virtual std::vector<WindowEvent> Poll() = 0;
    // Shows an RGBA8 image whose rows are stored bottom first.
    virtual void Present(const std::uint8_t* rgba, int width, int height) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void Resize(int width, int height) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

}  // namespace kiln
