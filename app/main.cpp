#include <cstdio>
#include <exception>
#include <string>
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
    if (!parsed.options.headless) {
        std::fprintf(stderr, "wispdeck: this build has no window yet; running headless\n");
    }
    try {
        wispdeck::GameRun run(parsed.options);
        return run.RunHeadless();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wispdeck: %s\n", e.what());
        return 1;
    }
}
