#pragma once

#include <string>
#include <vector>

namespace kiln {

// Where the Microphone's samples come from: a capture device, or a simulation. Mono floats at the
// frequency the device was opened with; everything is called on the main thread.
class MicrophoneBackend {
public:
    virtual ~MicrophoneBackend() = default;
    virtual std::vector<std::string> devices() const = 0;
    // Starts capturing. On failure returns false with the reason in `error`.
    virtual bool Open(const std::string& device, int frequency, std::string& error) = 0;
    // Appends what was captured since Open or the previous Read.
    virtual void Read(std::vector<float>& samples) = 0;
    virtual void Close() = 0;
};

}  // namespace kiln
