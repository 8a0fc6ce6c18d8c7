/*
 * Reads the command line and plays the game either headless or in a window. The exit code is 2 for
 * bad arguments, 0 after the help text, 1 when an exception ends the run, and otherwise what the
 * run returns.
 */
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameRun.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const wispdeck::ParsedOptions parsed = wispdeck::ParseOptions(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "wispdeck: %s\n%s", parsed.error.c_str(), wispdeck::UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", wispdeck::UsageText().c_str());
        return 0;
    }
    std::error_code ignored;
    // This stands outside the try block, so the error_code form is used: a failure gives an empty
    // path instead of an exception.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ignored);
    try {
        if (parsed.options.headless) {
            wispdeck::GameRun run(parsed.options, wispdeck::GameRun::Mode::Headless, executable);
            return run.RunHeadless();
        }
        wispdeck::GameRun run(parsed.options, wispdeck::GameRun::Mode::Window, executable);
        return run.RunWindow();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wispdeck: %s\n", e.what());
        return 1;
    }
}
