/*
 * Tries the SDL clipboard in both situations a machine can be in. The first test needs a display
 * and skips if none can be had; the second needs there to be none and skips if DISPLAY names one.
 * Each ends with SDL_Quit, so that SDL state does not carry over into the next test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "engine/device/Clipboard.h"
#include "engine/platform/SdlClipboard.h"
#include "tests/support/KilnTest.h"
#include "tests/support/PrivateDisplay.h"

namespace kiln::testing {
namespace {

TEST(SdlClipboardTest, TheSystemClipboardRoundTripsText) {
    if (!PrivateDisplay::Shared().available()) {
        GTEST_SKIP() << "no display and no Xvfb to start one: SDL's clipboard cannot be tried here";
    }
    {
        // Inside the display's lifetime, so SDL lets go of the display before the display goes.
        Engine engine;
        engine.log().SetConsole(false);
        std::unique_ptr<SdlClipboard> system = SdlClipboard::Create(engine.log());
        // Checked before the pointer is moved into the Clipboard, which leaves system empty.
        ASSERT_NE(system, nullptr) << "SDL could not open the display";
        Clipboard& clipboard = engine.Install(std::make_unique<Clipboard>(engine, std::move(system)));
        EXPECT_TRUE(clipboard.backend().name().starts_with("sdl:")) << clipboard.backend().name();
        clipboard.SetText("Wispdeck diagnostic log\nsecond line");
        // The line break has to survive the round trip too.
        EXPECT_EQ(clipboard.text(), "Wispdeck diagnostic log\nsecond line");
    }
    SDL_Quit();  // also ends SDL's D-Bus connection, which only a full quit releases
}

TEST(SdlClipboardTest, WithoutADisplayThereIsNoSystemClipboard) {
    if (const char* display = std::getenv("DISPLAY"); display != nullptr && *display != '\0') {
        GTEST_SKIP() << "this machine has a display";
    }
    Log log;
    log.SetConsole(false);
    // A missing display is reported by a null result, which callers have to check before using it.
    EXPECT_EQ(SdlClipboard::Create(log), nullptr);
    SDL_Quit();
}

}  // namespace
}  // namespace kiln::testing
