#include "app/AppOptions.h"

#include <fmt/format.h>
#include <charconv>
#include <cstdio>

#include "app/RunLimits.h"
#include "engine/core/Screen.h"

namespace wispdeck {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// False for NaN too.
bool Within(double value, double low, double high) {
    return value >= low && value <= high;
}

// "1/60" or "0.016", within what a frame may take.
bool ParseFrameTime(const std::string& text, float& out) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) {
        return ParseNumber(text, out) && Within(out, RunLimits::kMinFrameTime, RunLimits::kMaxFrameTime);
    }
    float numerator = 0;
    float denominator = 0;
    if (!ParseNumber(text.substr(0, slash), numerator) || !ParseNumber(text.substr(slash + 1), denominator) ||
        denominator <= 0) {
        return false;
    }
    out = numerator / denominator;
    return Within(out, RunLimits::kMinFrameTime, RunLimits::kMaxFrameTime);
}

bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    return x != std::string::npos && ParseNumber(text.substr(0, x), width) &&
           ParseNumber(text.substr(x + 1), height) && width > 0 && height > 0;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    AppOptions& o = parsed.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                parsed.error = fmt::format("{} needs a value", flag);
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--debug-build") {
            o.debugBuild = true;
        } else if (flag == "--ntp-local") {
            o.ntpLocal = true;
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--frames") {
            if (!value(text) || !ParseNumber(text, o.frames) || !Within(o.frames, 0, RunLimits::kMaxFrames)) {
                parsed.error = parsed.error.empty()
                                   ? fmt::format("--frames takes a whole number of frames, 0 to {:.0f}",
                                                 RunLimits::kMaxFrames)
                                   : parsed.error;
            }
        } else if (flag == "--seconds") {
            if (!value(text) || !ParseNumber(text, o.seconds) ||
                !Within(o.seconds, 0, RunLimits::kMaxSeconds)) {
                parsed.error = parsed.error.empty()
                                   ? fmt::format("--seconds takes a number of seconds, 0 to {:.0f}",
                                                 RunLimits::kMaxSeconds)
                                   : parsed.error;
            }
        } else if (flag == "--frame-time") {
            o.frameTimeGiven = true;
            if (!value(text) || !ParseFrameTime(text, o.frameTime)) {
                parsed.error = parsed.error.empty()
                                   ? "--frame-time takes seconds from 0.001 to 3600, like 1/60 or 0.02"
                                   : parsed.error;
            }
        } else if (flag == "--script") {
            value(o.scriptFile);
        } else if (flag == "--record") {
            value(o.recordFile);
        } else if (flag == "--out") {
            value(o.outDir);
        } else if (flag == "--screenshot-every") {
            if (!value(text) || !ParseNumber(text, o.screenshotEvery) || !(o.screenshotEvery > 0) ||
                o.screenshotEvery > RunLimits::kMaxSeconds) {
                parsed.error = parsed.error.empty() ? "--screenshot-every takes seconds above 0, up to 100000"
                                                    : parsed.error;
            }
        } else if (flag == "--data-dir") {
            value(o.dataDir);
        } else if (flag == "--room") {
            value(o.roomFile);
        } else if (flag == "--content-dir") {
            value(o.contentDir);
        } else if (flag == "--config") {
            value(o.configFile);
        } else if (flag == "--seed") {
            o.seedGiven = true;
            // 32 bits read either way, as the script's seed line reads them.
            std::int64_t seed = 0;
            if (!value(text) || !ParseNumber(text, seed) ||
                !Within(static_cast<double>(seed), RunLimits::kMinSeed, RunLimits::kMaxSeed)) {
                parsed.error = parsed.error.empty()
                                   ? "--seed takes a whole number from -2147483648 to 4294967295"
                                   : parsed.error;
            }
            o.seed = RunLimits::SeedBits(seed);
        } else if (flag == "--start-time") {
            value(o.startTime);
        } else if (flag == "--utc-offset") {
            if (!value(text) || !ParseNumber(text, o.utcOffsetMinutes) ||
                !Within(o.utcOffsetMinutes, -RunLimits::kMaxUtcOffsetMinutes,
                        RunLimits::kMaxUtcOffsetMinutes)) {
                parsed.error = parsed.error.empty() ? "--utc-offset takes minutes east of UTC, -1080 to 1080"
                                                    : parsed.error;
            }
        } else if (flag == "--window") {
            o.windowGiven = true;
            if (!value(text) || !ParseSize(text, o.windowWidth, o.windowHeight)) {
                parsed.error = parsed.error.empty() ? "--window takes WIDTHxHEIGHT" : parsed.error;
            } else if (std::string problem = kiln::Screen::SizeProblem(o.windowWidth, o.windowHeight);
                       !problem.empty()) {
                parsed.error = fmt::format("--window {}: {}", text, problem);
            }
        } else {
            parsed.error = fmt::format("unknown flag {}", flag);
        }
        if (!parsed.error.empty()) {
            return parsed;
        }
    }
    if (o.screenshotEvery > 0 && o.outDir.empty()) {
        parsed.error = "--screenshot-every needs --out DIR";
    }
    return parsed;
}

std::string UsageText() {
    return "usage: wispdeck [--headless] [--frames N | --seconds S] [--frame-time S] [--script FILE] "
           "[--record FILE]\n"
           "                [--screenshot-every S --out DIR] [--data-dir D]\n"
           "                [--config F] [--content-dir D] [--room F] [--seed N] [--start-time T] "
           "[--utc-offset MIN]\n"
           "                [--window WxH] [--ntp-local] [--debug-build]\n";
}

}  // namespace wispdeck
