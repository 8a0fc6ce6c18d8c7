/*
 * Turns the argument list into a ParsedOptions, one flag at a time, and holds the usage text.
 * ParseOptions walks the arguments by index; a flag that takes a value pulls the next argument
 * through a small lambda, and the helpers above it turn that text into numbers, a frame time or a
 * window size. The first error ends the walk, so the options hold whatever was read up to there
 * and are meaningful while error is empty.
 */
#include "app/AppOptions.h"

#include <fmt/format.h>
#include <charconv>
#include <cstdio>

namespace wispdeck {

namespace {

// The whole text must be the number: "12x" stops at the x, so ptr differs from end and the call
// fails, though out already holds 12. Empty text, a leading space or plus sign, and a value too
// large for T fail too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "1/60" or "0.016"
bool ParseFrameTime(const std::string& text, float& out) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) {
        // The test above zero also turns down "nan", since a comparison with NaN is false.
        return ParseNumber(text, out) && out > 0;
    }
    float numerator = 0;
    float denominator = 0;
    // For "1/60" the slash is at 1, so the parts are "1" and "60" and the result is about 0.0167.
    // "1/0" fails on the denominator, and "1/2/3" fails because the second part is "2/3".
    if (!ParseNumber(text.substr(0, slash), numerator) || !ParseNumber(text.substr(slash + 1), denominator) ||
        denominator <= 0) {
        return false;
    }
    out = numerator / denominator;
    return out > 0;
}

// Splits at the first x: "540x1200" gives 540 and 1200, while "540x" fails on its empty second
// part. The width may already be written when the height fails, so the outputs count only on true.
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
        // Takes the next argument whatever it looks like, even another flag, and moves i past it
        // so that the loop doesn't read it as a flag.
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
            // A negative count is refused because the default of -1 stands for "no --frames
            // given". If value() has already set "needs a value", that more exact message is kept.
            if (!value(text) || !ParseNumber(text, o.frames) || o.frames < 0) {
                parsed.error =
                    parsed.error.empty() ? "--frames takes a whole number of frames" : parsed.error;
            }
        } else if (flag == "--seconds") {
            if (!value(text) || !ParseNumber(text, o.seconds) || o.seconds < 0) {
                parsed.error = parsed.error.empty() ? "--seconds takes a number of seconds" : parsed.error;
            }
        } else if (flag == "--frame-time") {
            o.frameTimeGiven = true;
            if (!value(text) || !ParseFrameTime(text, o.frameTime)) {
                parsed.error =
                    parsed.error.empty() ? "--frame-time takes seconds, like 1/60 or 0.02" : parsed.error;
            }
        } else if (flag == "--script") {
            // The result of value() can be ignored for plain text flags: a missing value has set
            // parsed.error, which is checked after the chain.
            value(o.scriptFile);
        } else if (flag == "--record") {
            value(o.recordFile);
        } else if (flag == "--out") {
            value(o.outDir);
        } else if (flag == "--screenshot-every") {
            // Written as a negated "above 0" so that NaN is refused along with zero and negatives.
            if (!value(text) || !ParseNumber(text, o.screenshotEvery) || !(o.screenshotEvery > 0)) {
                parsed.error =
                    parsed.error.empty() ? "--screenshot-every takes seconds above 0" : parsed.error;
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
            if (!value(text) || !ParseNumber(text, o.seed)) {
                parsed.error = parsed.error.empty() ? "--seed takes a 32-bit whole number" : parsed.error;
            }
        } else if (flag == "--start-time") {
            // Kept as text here; the GameRun constructor parses it and throws if the form is
            // wrong.
            value(o.startTime);
        } else if (flag == "--utc-offset") {
            if (!value(text) || !ParseNumber(text, o.utcOffsetMinutes)) {
                parsed.error = parsed.error.empty() ? "--utc-offset takes minutes east of UTC" : parsed.error;
            }
        } else if (flag == "--window") {
            o.windowGiven = true;
            if (!value(text) || !ParseSize(text, o.windowWidth, o.windowHeight)) {
                parsed.error = parsed.error.empty() ? "--window takes WIDTHxHEIGHT" : parsed.error;
            }
        } else {
            parsed.error = fmt::format("unknown flag {}", flag);
        }
        if (!parsed.error.empty()) {
            return parsed;
        }
    }
    // Checked after the loop because the two flags may come in either order.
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
