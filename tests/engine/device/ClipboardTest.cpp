#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "engine/device/Clipboard.h"
#include "engine/device/MemoryClipboard.h"
#include "engine/device/SdlClipboard.h"
#include "tests/support/KilnTest.h"

extern char** environ;

// SDL's X11 video opens D-Bus, and libdbus keeps its global state until dbus_shutdown, which SDL never
// calls on purpose. LeakSanitizer reads this hook at exit; other builds never call it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace kiln::testing {
namespace {

TEST(MemoryClipboardTest, KeepsTheTextInTheProcess) {
    Engine engine;
    engine.log().SetConsole(false);
    Clipboard& clipboard = engine.Install(std::make_unique<Clipboard>(engine, nullptr));
    EXPECT_EQ(clipboard.backend().name(), "memory");
    EXPECT_EQ(clipboard.text(), "");
    const std::string log = "===== AR DIAGNOSTIC LOG =====\n[    7.50s] line with ünïcode\n";
    clipboard.SetText(log);
    EXPECT_EQ(clipboard.text(), log);
    clipboard.SetText("");
    EXPECT_EQ(clipboard.text(), "");
}

// An X server for this test alone, when the machine has none running but can start one: Xvfb picks a
// free display itself and tells its number through a pipe.
class PrivateDisplay {
public:
    PrivateDisplay() {
        if (const char* display = std::getenv("DISPLAY"); display != nullptr && *display != '\0') {
            available_ = true;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        std::string fd = std::to_string(fds[1]);
        std::string program = "Xvfb";
        std::string displayFd = "-displayfd";
        std::string noListen = "-nolisten";
        std::string tcp = "tcp";
        char* argv[] = {program.data(), displayFd.data(), fd.data(), noListen.data(), tcp.data(), nullptr};
        if (posix_spawnp(&server_, "Xvfb", nullptr, nullptr, argv, environ) != 0) {
            server_ = 0;
            close(fds[0]);
            close(fds[1]);
            return;
        }
        close(fds[1]);
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 5000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        available_ = true;
        ownsDisplay_ = true;
    }
    ~PrivateDisplay() {
        if (ownsDisplay_) {
            unsetenv("DISPLAY");
        }
        if (server_ > 0) {
            kill(server_, SIGTERM);
            int status = 0;
            waitpid(server_, &status, 0);
        }
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool available() const { return available_; }

private:
    pid_t server_ = 0;
    bool available_ = false;
    bool ownsDisplay_ = false;
};

TEST(SdlClipboardTest, TheSystemClipboardRoundTripsText) {
    PrivateDisplay display;
    if (!display.available()) {
        GTEST_SKIP() << "no display and no Xvfb to start one: SDL's clipboard cannot be tried here";
    }
    {
        // Inside the display's lifetime, so SDL lets go of the display before the display goes.
        Engine engine;
        engine.log().SetConsole(false);
        std::unique_ptr<SdlClipboard> system = SdlClipboard::Create(engine.log());
        ASSERT_NE(system, nullptr) << "SDL could not open the display";
        Clipboard& clipboard = engine.Install(std::make_unique<Clipboard>(engine, std::move(system)));
        EXPECT_TRUE(clipboard.backend().name().starts_with("sdl:")) << clipboard.backend().name();
        clipboard.SetText("Wispdeck diagnostic log\nsecond line");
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
    EXPECT_EQ(SdlClipboard::Create(log), nullptr);
    SDL_Quit();
}

}  // namespace
}  // namespace kiln::testing
