#pragma once

namespace kiln {

// isEditor is false in every run of the game (tests may set it); isDebugBuild follows the dev preset
// and --debug-build.
struct RunModes {
    bool isEditor = false;
    bool isDebugBuild = false;
};

}  // namespace kiln
