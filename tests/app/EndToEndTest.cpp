/*
 * Plays short text scripts through a whole GameRun, against a scene with one button, and judges
 * the run by its exit code, its log lines and its screenshots. PlayScript is the shared path: it
 * writes the script to a file, builds the options from command-line words, registers the scene and
 * runs it headless or in a window. The caller owns the folder, so the pictures can still be read
 * after the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/AppOptions.h"
#include "app/GameRun.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/io/Files.h"
#include "engine/render/PngCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/TempFolder.h"

namespace wispdeck {
namespace {

// A scene of one canvas with a red button named "Hello" in its lower half that logs when clicked.
void BuildButtonScene(kiln::Scene& scene) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& canvasObject = engine.CreateUiObject("Canvas");
    canvasObject.AddComponent<kiln::ui::Canvas>();
    kiln::GameObject& button = engine.CreateUiObject("Hello");
    button.transform().SetParent(&canvasObject.transform(), false);
    auto& rect = dynamic_cast<kiln::RectTransform&>(button.transform());
    // Anchors are fractions of the parent, and the zero size delta adds nothing to them. On the
    // 270x600 window the button spans x 67.5 to 202.5 and y 60 to 180 from the bottom, with its
    // middle at (135, 120).
    rect.SetAnchors({0.25f, 0.1f}, {0.75f, 0.3f});
    rect.SetSizeDelta({0, 0});
    button.AddComponent<kiln::ui::Image>().SetColor({1, 0, 0, 1});
    button.AddComponent<kiln::ui::Button>().onClick().AddPersistentListener(
        [&engine] { engine.log().Info("Hello: pressed"); });
}

struct ScriptRun {
    int code = -1;
    std::vector<std::string> lines;
};

ScriptRun PlayScript(const std::string& script, const kiln::testing::TempFolder& folder,
                     GameRun::Mode mode = GameRun::Mode::Headless) {
    const std::string scriptFile = (folder / "test.script").string();
    EXPECT_TRUE(kiln::Files::WriteText(scriptFile, script));
    ParsedOptions parsed =
        ParseOptions({"--script", scriptFile, "--out", (folder / "out").string(), "--data-dir",
                      (folder / "data").string(), "--window", "270x600", "--frame-time", "1/60"});
    // The argument list above names no mode, so the option is set here to agree with the mode
    // handed to GameRun.
    parsed.options.headless = mode == GameRun::Mode::Headless;
    EXPECT_EQ(parsed.error, "");
    parsed.options.startScene = "Button";
    GameRun game(parsed.options, mode);
    game.engine().log().SetConsole(false);
    ScriptRun run;
    // Subscribed before the run starts, so its messages are collected. The callback writes into
    // run, which is declared first and therefore outlives the connection.
    const kiln::Connection heard = game.engine().log().Subscribe(
        [&run](const kiln::LogMessage& message) { run.lines.push_back(message.text); });
    game.engine().RegisterScene("Button", BuildButtonScene);
    run.code = mode == GameRun::Mode::Headless ? game.RunHeadless() : game.RunWindow();
    return run;
}

TEST(EndToEnd, AScriptPressesAButtonByNameAndTakesAScreenshot) {
    kiln::testing::TempFolder folder;
    const ScriptRun run =
        PlayScript("wait 0.1\npress Hello\nexpect-log Hello: pressed\nscreenshot shot.png\n", folder);
    EXPECT_EQ(run.code, 0);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(kiln::Files::ReadBytes(folder / "out" / "shot.png", png, 1 << 30));
    std::string error;
    const kiln::PixelBuffer image = kiln::PngCodec::Decode(png, error);
    // The size is asserted before any pixel is read; a mismatch also prints the decoder's error.
    ASSERT_EQ(image.width(), 270) << error;
    ASSERT_EQ(image.height(), 600);
    // The button's middle is red (its tint may dim it a little), the top of the screen is not.
    const std::uint32_t middle = image.at(135, 120);
    // Red is the lowest byte of a pixel and green the next: 0xFF0000FF gives 255 and 0.
    EXPECT_GT(middle & 0xFF, 200u);
    EXPECT_EQ((middle >> 8) & 0xFF, 0u);
    EXPECT_LT(image.at(135, 550) & 0xFF, 100u);
}

TEST(EndToEnd, AFailedExpectationEndsTheRunWithItsLine) {
    kiln::testing::TempFolder folder;
    // A tap counts y from the top, unlike the anchors: 100 down is 500 up, above the button's 60
    // to 180. Nothing is logged, so the third line of the script fails.
    const ScriptRun run = PlayScript("wait 0.1\ntap 135 100\nexpect-log Hello: pressed\n", folder);
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(std::any_of(run.lines.begin(), run.lines.end(), [](const std::string& line) {
        return line.find("line 3: expected a log line containing \"Hello: pressed\"") != std::string::npos;
    }));
}

kiln::PixelBuffer ReadPng(const std::filesystem::path& path) {
    // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a value;
    // the caller has to check the picture.
    std::vector<std::uint8_t> png;
    EXPECT_TRUE(kiln::Files::ReadBytes(path, png, 1 << 30)) << path;
    std::string error;
    return kiln::PngCodec::Decode(png, error);
}

TEST(EndToEnd, TheWindowShowsTheSamePicturePixelForPixelAsAHeadlessRun) {
    if (!kiln::testing::PrivateDisplay::Shared().available()) {
        GTEST_SKIP() << "no display and no Xvfb to start one";
    }
    // No sound card is needed to compare pictures, and SDL's dummy driver loads no audio library.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string script = "wait 0.2\npress Hello\nwait 0.1\nscreenshot shot.png\n";
    kiln::testing::TempFolder headless;
    kiln::testing::TempFolder window;
    ASSERT_EQ(PlayScript(script, headless).code, 0);
    ASSERT_EQ(PlayScript(script, window, GameRun::Mode::Window).code, 0);
    const kiln::PixelBuffer a = ReadPng(headless / "out" / "shot.png");
    const kiln::PixelBuffer b = ReadPng(window / "out" / "shot.png");
    // Two empty pictures would compare as equal, so an empty one fails first.
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    // This form of std::equal doesn't know where the second picture ends; the size checks above
    // keep it in bounds.
    EXPECT_TRUE(std::equal(a.data(), a.data() + a.pixelCount(), b.data()));
}

}  // namespace
}  // namespace wispdeck
