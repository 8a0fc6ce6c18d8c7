#pragma once

#include <span>
#include <string_view>

namespace kiln {

// Where the mixed sound goes: a sound card, or nowhere. The mixer hands over, once a frame, the stereo
// frames (interleaved left, right) of the time that passed on the device clock.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual std::string_view name() const = 0;
    // Frames a second.
    virtual int sampleRate() const = 0;
    virtual void Submit(std::span<const float> stereo) = 0;
};

}  // namespace kiln
