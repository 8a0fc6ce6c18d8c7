/*
 * Generates the samples a microphone would have captured, from a looped sound when one is set and
 * otherwise from a sine tone at the set level. Open notes the clock; Read works out how many
 * samples are due since then and computes those not yet delivered from their index. As long as the
 * sound and level stay the same, how often Read is called does not change the samples that come
 * out.
 */
#include "engine/audio/SimulatedMicrophone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"

namespace kiln {

void SimulatedMicrophone::SetPeakLevel(float level) {
    level_ = std::isfinite(level) ? std::clamp(level, 0.0f, 1.0f) : 0.0f;
}

void SimulatedMicrophone::SetSound(const WavData& sound) {
    const int frames = sound.frames();
    if (frames < 1) {
        ClearSound();
        return;
    }
    // Channels are averaged to mono, so a stereo frame of 0.5 and 0.1 becomes 0.3. The sound keeps
    // its own rate here and is resampled in SampleAt.
    sound_.assign(static_cast<std::size_t>(frames), 0.0f);
    for (int f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < sound.channels; ++c) {
            sum += sound.samples[static_cast<std::size_t>(f * sound.channels + c)];
        }
        sound_[static_cast<std::size_t>(f)] = sum / static_cast<float>(sound.channels);
    }
    soundFrequency_ = sound.frequency;
}

FileStatus SimulatedMicrophone::LoadSound(const std::filesystem::path& wavPath) {
    WavData sound;
    FileStatus status = WavFile::Read(wavPath, sound);
    // A failed read leaves the previous sound in place.
    if (status) {
        SetSound(sound);
    }
    return status;
}

std::vector<std::string> SimulatedMicrophone::devices() const {
    if (!present_) {
        return {};
    }
    return {std::string(kDeviceName)};
}

bool SimulatedMicrophone::Open(const std::string& device, int frequency, std::string& error) {
    if (!present_ || (!device.empty() && device != kDeviceName)) {
        error = "no such microphone: \"" + device + "\"";
        return false;
    }
    open_ = true;
    frequency_ = frequency;
    openedAt_ = engine_.clock().Monotonic();
    delivered_ = 0;
    return true;
}

float SimulatedMicrophone::SampleAt(std::int64_t index) const {
    const double seconds = static_cast<double>(index) / frequency_;
    if (sound_.empty()) {
        return level_ * static_cast<float>(std::sin(2 * std::numbers::pi * kToneHz * seconds));
    }
    // With a 24000 Hz sound recorded at 48000 Hz, index 3 falls at 1.5, halfway between frames 1
    // and 2. The remainder makes the sound repeat, and its last frame blends into its first.
    const double at = std::fmod(seconds * soundFrequency_, static_cast<double>(sound_.size()));
    const auto i0 = static_cast<std::size_t>(at);
    const std::size_t i1 = (i0 + 1) % sound_.size();
    const auto frac = static_cast<float>(at - static_cast<double>(i0));
    return sound_[i0] + (sound_[i1] - sound_[i0]) * frac;
}

void SimulatedMicrophone::Read(std::vector<float>& samples) {
    if (!open_) {
        return;
    }
    const std::chrono::nanoseconds elapsed = engine_.clock().Monotonic() - openedAt_;
    // Whole samples captured so far, in integer arithmetic so long runs never drift (split into whole
    // seconds first, so days of device time do not overflow).
    constexpr std::int64_t kSecond = 1'000'000'000;
    const std::int64_t ns = std::max<std::int64_t>(elapsed.count(), 0);
    // For 1.5 s at 48000 Hz this is 48000 for the whole second plus 24000 for the rest, 72000 in
    // all.
    const std::int64_t due = ns / kSecond * frequency_ + ns % kSecond * frequency_ / kSecond;
    for (; delivered_ < due; ++delivered_) {
        samples.push_back(SampleAt(delivered_));
    }
}

}  // namespace kiln
