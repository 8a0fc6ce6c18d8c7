#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"

namespace kiln {

class Engine;

// Sound samples owned by the Engine: `samples` frames of `channels` interleaved floats at `frequency`
// frames a second. Reads and writes start at a frame offset and wrap modulo the clip's length, also when
// they are longer than the clip (a long write wraps over itself, the last values win).
class AudioClip : public Asset {
public:
    static constexpr int kMaxChannels = 2;
    static constexpr int kMaxFrequency = 192000;

    // Validated: a length below 1 frame, a channel count other than 1 or 2, or a frequency outside
    // [1, 192000] logs an error and gives a null Ref. The samples start silent.
    static Ref<AudioClip> Create(Engine& engine, std::string name, int lengthSamples, int channels,
                                 int frequency);

    AudioClip(std::string name, int lengthSamples, int channels, int frequency);

    std::string_view kind() const override { return "AudioClip"; }

    int samples() const { return frames_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Seconds.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }

    // Fills `data` (interleaved) from frame `offsetSamples` on; a negative offset counts back from the end.
    void GetData(std::span<float> data, std::int64_t offsetSamples) const;
    void SetData(std::span<const float> data, std::int64_t offsetSamples);

    // A new clip with the same length, channels, frequency and samples.
    Ref<AudioClip> Clone(Engine& engine, std::string name) const;

    // Interleaved, frames * channels floats.
    const std::vector<float>& data() const { return data_; }
    // One channel's value at a frame, for the mixer; no bounds check.
    float At(std::int64_t frame, int channel) const {
        return data_[static_cast<std::size_t>(frame * channels_ + channel)];
    }

private:
    std::size_t WrapIndex(std::int64_t offsetSamples) const;

    int frames_;
    int channels_;
    int frequency_;
    std::vector<float> data_;
};

}  // namespace kiln
