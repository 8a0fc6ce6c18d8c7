/*
 * Creates clips of interleaved samples and copies samples in and out with wrap-around. Create
 * refuses bad arguments before asking the engine for the asset. GetData and SetData both start
 * where WrapIndex points, then copy in runs that restart at the front of the buffer.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace kiln {

Ref<AudioClip> AudioClip::Create(Engine& engine, std::string name, int lengthSamples, int channels,
                                 int frequency) {
    if (lengthSamples < 1 || channels < 1 || channels > kMaxChannels || frequency < 1 ||
        frequency > kMaxFrequency) {
        engine.log().Error(
            "AudioClip: cannot create \"{}\" with {} samples, {} channels at {} Hz (at least 1 sample, 1 or "
            "2 "
            "channels, 1 to {} Hz)",
            name, lengthSamples, channels, frequency, kMaxFrequency);
        return nullptr;
    }
    return engine.CreateAsset<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

// Clamps again for clips constructed without Create, so there is at least one frame: WrapIndex
// divides by the frame count, and the copy loops need a buffer that is not empty to finish.
AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency)
    : frames_(std::max(lengthSamples, 1)),
      channels_(std::clamp(channels, 1, kMaxChannels)),
      frequency_(std::clamp(frequency, 1, kMaxFrequency)),
      data_(static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_), 0.0f) {
    SetName(std::move(name));
}

std::size_t AudioClip::WrapIndex(std::int64_t offsetSamples) const {
    std::int64_t frame = offsetSamples % frames_;
    // The remainder keeps the sign of the offset: in a stereo clip of 100 frames, -1 becomes frame
    // 99 and index 198.
    if (frame < 0) {
        frame += frames_;
    }
    return static_cast<std::size_t>(frame * channels_);
}

void AudioClip::GetData(std::span<float> data, std::int64_t offsetSamples) const {
    std::size_t at = WrapIndex(offsetSamples);
    std::size_t done = 0;
    while (done < data.size()) {
        // A run stops at the end of the request or of the clip, whichever is nearer. Reading 6
        // values from frame 3 of a 4-frame mono clip takes runs of 1, 4 and 1.
        const std::size_t run = std::min(data.size() - done, data_.size() - at);
        std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(at), run,
                    data.begin() + static_cast<std::ptrdiff_t>(done));
        done += run;
        at = 0;
    }
}

void AudioClip::SetData(std::span<const float> data, std::int64_t offsetSamples) {
    std::size_t at = WrapIndex(offsetSamples);
    std::size_t done = 0;
    while (done < data.size()) {
        const std::size_t run = std::min(data.size() - done, data_.size() - at);
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(done), run,
                    data_.begin() + static_cast<std::ptrdiff_t>(at));
        done += run;
        at = 0;
    }
}

Ref<AudioClip> AudioClip::Clone(Engine& engine, std::string name) const {
    Ref<AudioClip> copy = engine.CreateAsset<AudioClip>(std::move(name), frames_, channels_, frequency_);
    // Both buffers have the same size, as the copy was created with the same frames and channels.
    copy->data_ = data_;
    return copy;
}

}  // namespace kiln
