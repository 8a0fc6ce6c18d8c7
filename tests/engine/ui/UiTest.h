#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/TouchInput.h"
#include "engine/render/PixelBuffer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/BoxFace.h"
#include "tests/support/KilnTest.h"

namespace kiln::ui::testing {

// An engine with touches and the interface installed, a portrait screen, box-glyph fonts (bold boxes are
// wider: they fill the whole advance) and an image the screen-space canvases draw into.
class UiTest : public kiln::testing::KilnTest {
protected:
    UiTest();

    TouchInput& touches() { return *touches_; }
    UiSystem& ui() { return *ui_; }
    kiln::PixelBuffer& screen() { return screen_; }
    const kiln::PixelBuffer& screen() const { return screen_; }

    // A new screen size; the drawing image follows it, cleared to `fill`.
    void SetScreen(int width, int height, std::uint32_t fill = 0xFFFFFFFFu);
    void ClearScreen(std::uint32_t fill = 0xFFFFFFFFu);

    // A screen-space canvas whose units are screen pixels (its reference is the screen's size).
    Canvas& MakeCanvas(std::string name = "Canvas", int sortingOrder = 0);
    // A UI object under `parent`, its lower-left corner at `corner` from the parent's lower-left corner.
    GameObject& MakeRect(std::string name, Transform& parent, glm::vec2 corner, glm::vec2 size);
    template <class T>
    T& Make(std::string name, Transform& parent, glm::vec2 corner, glm::vec2 size) {
        return MakeRect(std::move(name), parent, corner, size).AddComponent<T>();
    }

    // One finger down in one frame and up in the next, at screen pixels.
    void Tap(glm::vec2 at);
    void Press(glm::vec2 at, int finger = 0);
    void MoveTo(glm::vec2 at, int finger = 0);
    void Release(int finger = 0);
    void Frame() { RunFrames(1); }

    // Layout and drawing now, into the screen image.
    void Draw();
    // The pixel at screen coordinates, y up.
    std::uint32_t Pixel(int x, int y) const { return screen_.at(x, y); }

    Ref<Font> boxFont_;

private:
    TouchInput* touches_ = nullptr;
    UiSystem* ui_ = nullptr;
    kiln::PixelBuffer screen_;
};

// Packs a colour given as bytes, for comparing pixels.
inline std::uint32_t Rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a = 255) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

}  // namespace kiln::ui::testing
