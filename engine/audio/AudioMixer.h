#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"

namespace kiln {

class Engine;

// Sums the playing sources into stereo frames for the output. At each frame's start it mixes exactly the
// time that passed on the device clock (a fraction of a frame is carried over), so in headless runs the
// sound, the sources' times and the simulated clock move together. Everything runs on the main thread:
// a real output queues what it is handed and plays it on its own thread.
class AudioMixer : public Service {
public:
    // Frames mixed in one pass; longer spans are mixed in several.
    static constexpr int kBlockFrames = 4096;

    // A null output is replaced by the null output.
    AudioMixer(Engine& engine, std::unique_ptr<AudioOutput> output);
    ServiceOrder order() const override { return ServiceOrder::Audio; }
    ~AudioMixer() override;

    AudioOutput& output() { return *output_; }
    int sampleRate() const { return output_->sampleRate(); }
    // The listener's volume over every source, clamped to [0, 1].
    float volume() const { return volume_; }
    void SetVolume(float volume);
    std::int64_t framesMixed() const { return framesMixed_; }
    int activeSourceCount() const { return static_cast<int>(sources_.size()); }

    // Sources call this when they start to play; the mixer lets them go once they are silent.
    void Register(AudioSource& source);

    void BeginFrame() override;
    // Mixes `frames` stereo frames and hands them to the output, moving every source on.
    void MixFrames(std::int64_t frames);

private:
    void MixBlock(std::span<float> stereo, int frames);
    void MixSource(AudioSource& source, std::span<float> stereo, int frames);

    Engine& engine_;
    std::unique_ptr<AudioOutput> output_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<float> block_;
    std::chrono::nanoseconds last_{0};
    double carry_ = 0;
    float volume_ = 1;
    std::int64_t framesMixed_ = 0;
};

}  // namespace kiln
