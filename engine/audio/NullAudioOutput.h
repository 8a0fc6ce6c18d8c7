#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "engine/audio/AudioOutput.h"

namespace kiln {

// The headless output: takes the mixed frames as they come, at the simulated clock's pace, and drops
// them. A tap lets tests and tools see what would have been heard.
class NullAudioOutput : public AudioOutput {
public:
    using Tap = std::function<void(std::span<const float> stereo)>;

    explicit NullAudioOutput(int sampleRate = 48000) : sampleRate_(sampleRate > 0 ? sampleRate : 48000) {}

    std::string_view name() const override { return "null"; }
    int sampleRate() const override { return sampleRate_; }
    void Submit(std::span<const float> stereo) override {
        framesSubmitted_ += static_cast<std::int64_t>(stereo.size() / 2);
        if (tap_) {
            tap_(stereo);
        }
    }

    void SetTap(Tap tap) { tap_ = std::move(tap); }
    std::int64_t framesSubmitted() const { return framesSubmitted_; }

private:
    int sampleRate_;
    std::int64_t framesSubmitted_ = 0;
    Tap tap_;
};

}  // namespace kiln
