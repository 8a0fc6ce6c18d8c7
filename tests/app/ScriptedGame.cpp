/*
 * Lets a test play a script through the complete headless game and look at the result. PlayScript
 * writes the script to a file, builds a command line around it, runs the game in an inner scope
 * while collecting its log, and clears the static state once the game is gone. ExpectShots is for
 * afterwards, on the same folder.
 */
#include "tests/app/ScriptedGame.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "app/AppOptions.h"
#include "app/GameRun.h"
#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "phone/Tutorial.h"
#include "state/TimeManager.h"

namespace wispdeck::testing {

ScriptedGame PlayScript(const std::string& script, const kiln::testing::TempFolder& folder,
                        const std::vector<std::string>& extra,
                        const std::function<void(kiln::Engine&)>& watch) {
    const std::string scriptFile = (folder / "play.script").string();
    EXPECT_TRUE(kiln::Files::WriteText(scriptFile, script));
    std::vector<std::string> arguments = {"--headless",   "--ntp-local",
                                          "--script",     scriptFile,
                                          "--out",        (folder / "out").string(),
                                          "--data-dir",   (folder / "data").string(),
                                          "--window",     "270x600",
                                          "--frame-time", "1/30",
                                          "--seed",       "7"};
    // Added last, so the caller's options come after the fixed ones on the command line.
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    ParsedOptions parsed = ParseOptions(arguments);
    EXPECT_EQ(parsed.error, "");
    ScriptedGame played;
    {
        GameRun game(parsed.options);
        kiln::Engine& engine = game.engine();
        engine.log().SetConsole(false);
        // Messages from GameRun's constructor come too early to be caught. A fault is stored
        // twice, here among all lines and again in `faults`.
        const kiln::Connection heard = engine.log().Subscribe([&played](const kiln::LogMessage& message) {
            played.lines.push_back(message.text);
            if (message.kind == kiln::LogKind::Error || message.kind == kiln::LogKind::Exception) {
                played.faults.push_back(message.text);
            }
        });
        // Calling an empty std::function throws, so no observer is set without a `watch`.
        if (watch) {
            game.SetFrameObserver([&] { watch(engine); });
        }
        played.code = game.RunHeadless();
    }
    // These statics outlive the game. Resetting them after its destructor has run means that
    // nothing done during shutdown can leak into the next test.
    TimeManager::ResetForTests();
    Tutorial::ResetForTests();
    return played;
}

void ExpectShots(const kiln::testing::TempFolder& folder, const std::vector<const char*>& shots) {
    for (const char* shot : shots) {
        std::vector<std::uint8_t> png;
        // Passes when the file can be read; the picture itself is not examined.
        EXPECT_TRUE(kiln::Files::ReadBytes(folder / "out" / shot, png, 1 << 30)) << shot;
    }
}

}  // namespace wispdeck::testing
