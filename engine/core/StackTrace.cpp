/*
 * Turns the current call stack into text, one frame a line, keeping at most 64 frames.
 */
#include "engine/core/StackTrace.h"

#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace kiln {

std::string CaptureStackTrace(int skipFrames) {
    std::array<void*, 64> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    // Frames come innermost first, so skipping one drops this function itself; skipping as many as
    // were captured leaves nothing.
    if (count <= skipFrames) {
        return {};
    }
    // backtrace_symbols returns one malloc'd block that owns every string.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames.data(), count), &std::free);
    if (!symbols) {
        return {};
    }
    std::string trace;
    for (int i = skipFrames; i < count; ++i) {
        trace += symbols.get()[i];
        trace += '\n';
    }
    return trace;
}

}  // namespace kiln
