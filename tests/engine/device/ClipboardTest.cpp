/*
 * Checks that a clipboard installed without a backend falls back to one named "memory", starts
 * empty, returns multi-line UTF-8 text unchanged and can be emptied again. The test builds its own
 * engine instead of using the shared fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/device/Clipboard.h"
#include "engine/device/MemoryClipboard.h"
#include "tests/support/KilnTest.h"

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

}  // namespace
}  // namespace kiln::testing
