#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace kiln {
class Engine;
}

namespace wispdeck::testing {

struct ScriptedGame {
    int code = -1;
    std::vector<std::string> lines;   // every log line, in order
    std::vector<std::string> faults;  // the Errors and Exceptions among them
};

// The game itself on `folder`'s "data" folder, its clock served on loopback, played headless by `script`
// at 1/30 s a frame on a 270 x 600 screen with seed 7; screenshots go to `folder`'s "out". `extra` adds
// options (a start time, a debug build); `watch` runs after every frame. The game's statics are reset
// afterwards, as a new process would find them.
ScriptedGame PlayScript(const std::string& script, const kiln::testing::TempFolder& folder,
                        const std::vector<std::string>& extra = {},
                        const std::function<void(kiln::Engine&)>& watch = {});

// Each screenshot was written.
void ExpectShots(const kiln::testing::TempFolder& folder, const std::vector<const char*>& shots);

}  // namespace wispdeck::testing
