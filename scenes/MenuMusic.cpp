#include "scenes/MenuMusic.h"

#include <cmath>
#include <vector>

namespace wispdeck {

kiln::Ref<kiln::AudioClip> MakeMenuMusic(kiln::Engine& engine) {
    constexpr int kRate = 22050;
    constexpr int kSeconds = 16;
    constexpr int kLength = kRate * kSeconds;
    constexpr double kTau = 6.283185307179586;
    // A minor chord low in the register with a slightly detuned octave, each a whole number of cycles
    // in the loop (frequencies are multiples of 1/16 Hz).
    struct Voice {
        double hertz;
        double level;
        double breath;  // cycles of the swell over the loop
    };
    constexpr Voice kVoices[] = {
        {55.0, 0.30, 1}, {65.4375, 0.20, 2}, {82.4375, 0.18, 3}, {110.0625, 0.10, 5}, {164.8125, 0.05, 7}};
    kiln::Ref<kiln::AudioClip> clip = kiln::AudioClip::Create(engine, "menu music", kLength, 1, kRate);
    if (!clip) {
        return clip;
    }
    std::vector<float> samples(kLength);
    for (int i = 0; i < kLength; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double sum = 0;
        for (const Voice& voice : kVoices) {
            const double swell = 0.55 + 0.45 * std::sin(kTau * voice.breath * t / kSeconds);
            sum += voice.level * swell * std::sin(kTau * voice.hertz * t);
        }
        samples[static_cast<std::size_t>(i)] = static_cast<float>(0.6 * std::tanh(sum));
    }
    clip->SetData(samples, 0);
    return clip;
}

}  // namespace wispdeck
