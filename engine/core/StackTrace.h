#pragma once

#include <string>

namespace kiln {

// Frames of the calling thread from backtrace(3), one a line; empty when none can be had.
std::string CaptureStackTrace(int skipFrames = 1);

}  // namespace kiln
