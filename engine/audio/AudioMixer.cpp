/*
 * Mixes the registered sources into interleaved stereo blocks at the pace of the engine's clock.
 * BeginFrame turns elapsed time into a number of frames, MixFrames cuts that into blocks for the
 * output, and MixSource runs a source's clip and its one-shots through MixVoice. Play positions
 * are kept in the sources, in clip frames, so each block continues where the previous one stopped.
 * A source with nothing left to play is dropped at the end of MixFrames.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Engine.h"

namespace kiln {
namespace {

// Moves a position past the end of its clip back into it, or reports that a clip without loop is done.
bool Wrap(double& position, std::int64_t length, bool loop) {
    if (position < static_cast<double>(length)) {
        return true;
    }
    if (!loop) {
        return false;
    }
    // Keeps the overshoot, so a loop does not drift: 250.5 in a clip of 100 frames becomes 50.5.
    position = std::fmod(position, static_cast<double>(length));
    return true;
}

// Adds one voice to the block, reading the clip at `step` clip frames per output frame with linear
// interpolation. False once it runs off the end of a clip that does not loop.
bool MixVoice(const AudioClip& clip, double& position, double step, bool loop, float gain,
              std::span<float> stereo, int frames) {
    const std::int64_t length = clip.samples();
    // A silent voice still moves on, so after unmuting it is heard at the place it would have
    // reached.
    if (gain == 0.0f) {
        position += step * frames;
        return Wrap(position, length, loop);
    }
    const bool stereoClip = clip.channels() == 2;
    for (int f = 0; f < frames; ++f) {
        // Checked before every read, because a step can cross the end in the middle of a block.
        if (!Wrap(position, length, loop)) {
            return false;
        }
        const auto i0 = static_cast<std::int64_t>(position);
        const auto frac = static_cast<float>(position - static_cast<double>(i0));
        std::int64_t i1 = i0 + 1;
        if (i1 >= length) {
            // After the last frame a loop blends into frame 0, which smooths the seam; otherwise
            // the last frame is its own neighbour.
            i1 = loop ? 0 : i0;
        }
        const float left0 = clip.At(i0, 0);
        const float left = left0 + (clip.At(i1, 0) - left0) * frac;
        float right = left;
        if (stereoClip) {
            const float right0 = clip.At(i0, 1);
            right = right0 + (clip.At(i1, 1) - right0) * frac;
        }
        stereo[static_cast<std::size_t>(2 * f)] += left * gain;
        stereo[static_cast<std::size_t>(2 * f + 1)] += right * gain;
        position += step;
    }
    // Reports a clip that ended exactly with this block now, not one block later.
    return Wrap(position, length, loop);
}

}  // namespace

AudioMixer::AudioMixer(Engine& engine, std::unique_ptr<AudioOutput> output)
    : engine_(engine), output_(output ? std::move(output) : std::make_unique<NullAudioOutput>()) {
    // The first BeginFrame counts time from here.
    last_ = engine_.clock().Monotonic();
}

AudioMixer::~AudioMixer() {
    for (const Ref<AudioSource>& ref : sources_) {
        if (AudioSource* source = ref.get()) {
            source->registered_ = false;
        }
    }
}

void AudioMixer::SetVolume(float volume) {
    // NaN would pass through clamp, so every non-finite volume, infinity included, becomes 0.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioMixer::Register(AudioSource& source) {
    // Does not look for duplicates: a source listed twice would be mixed twice.
    sources_.emplace_back(source);
}

void AudioMixer::BeginFrame() {
    const std::chrono::nanoseconds now = engine_.clock().Monotonic();
    const std::chrono::nanoseconds elapsed = now - last_;
    last_ = now;
    if (elapsed.count() <= 0) {
        return;
    }
    // The carry saves the fraction of a frame: 16 ms at 44100 Hz is 705.6 frames, so 705 are
    // mixed, and the next 16 ms give 706.2, so 706.
    const double exact = static_cast<double>(elapsed.count()) * sampleRate() / 1e9 + carry_;
    const double frames = std::floor(exact);
    carry_ = exact - frames;
    MixFrames(static_cast<std::int64_t>(frames));
}

void AudioMixer::MixFrames(std::int64_t frames) {
    while (frames > 0) {
        const int block = static_cast<int>(std::min<std::int64_t>(frames, kBlockFrames));
        // Zeroed for each block, since voices add to what is there.
        block_.assign(static_cast<std::size_t>(2 * block), 0.0f);
        MixBlock(block_, block);
        output_->Submit(block_);
        framesMixed_ += block;
        frames -= block;
    }
    // A paused source keeps its playing_ flag and so stays listed. Clearing registered_ marks a
    // live source as no longer in the list.
    std::erase_if(sources_, [](const Ref<AudioSource>& ref) {
        AudioSource* source = ref.get();
        if (source == nullptr) {
            return true;
        }
        if (source->playing_ || !source->oneShots_.empty()) {
            return false;
        }
        source->registered_ = false;
        return true;
    });
}

void AudioMixer::MixBlock(std::span<float> stereo, int frames) {
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        if (AudioSource* source = sources_[i].get()) {
            MixSource(*source, stereo, frames);
        }
    }
    // Clamped after all sources are summed: 0.7 + 0.6 comes out as 1.
    for (float& sample : stereo) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

void AudioMixer::MixSource(AudioSource& source, std::span<float> stereo, int frames) {
    if (source.paused_) {
        return;
    }
    const float gain = source.mute_ ? 0.0f : source.volume_ * volume_;
    const double rate = sampleRate();
    if (source.playing_) {
        const AudioClip* clip = source.clip_.get();
        // The step converts rates: a 22050 Hz clip at pitch 1 in a 44100 Hz mix advances half a
        // clip frame per output frame.
        const bool going =
            clip != nullptr && MixVoice(*clip, source.position_, source.pitch_ * clip->frequency() / rate,
                                        source.loop_, gain, stereo, frames);
        if (!going) {
            source.playing_ = false;
            source.position_ = 0;
        }
    }
    // The predicate does the mixing as well as the removal test. One-shots never loop, and they
    // follow the source's current pitch, volume and mute.
    std::erase_if(source.oneShots_, [&](AudioSource::OneShot& shot) {
        const AudioClip* clip = shot.clip.get();
        return clip == nullptr || !MixVoice(*clip, shot.position, source.pitch_ * clip->frequency() / rate,
                                            false, gain * shot.volumeScale, stereo, frames);
    });
}

}  // namespace kiln
