#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/SimulatedMicrophone.h"
#include "engine/core/Engine.h"
#include "engine/platform/AudioSetup.h"

namespace {

kiln::Ref<kiln::AudioClip> Tone(kiln::Engine& engine, int channels, int frequency) {
    kiln::Ref<kiln::AudioClip> clip =
        kiln::AudioClip::Create(engine, "tone", frequency * 2, channels, frequency);
    std::vector<float> samples(static_cast<std::size_t>(clip->samples() * channels));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.1f * std::sin(static_cast<float>(i) * 0.05f);
    }
    clip->SetData(samples, 0);
    return clip;
}

// A busy scene: 32 looping sources (mono and stereo, at other rates and pitches than the output) mixed
// for one 60 Hz frame of 48 kHz stereo. Target: well under 0.5 ms a frame.
void BM_MixThirtyTwoSourcesForAFrame(benchmark::State& state) {
    kiln::Engine engine;
    engine.log().SetConsole(false);
    auto& mixer =
        engine.Install(std::make_unique<kiln::AudioMixer>(engine, std::make_unique<kiln::NullAudioOutput>()));
    for (int i = 0; i < 32; ++i) {
        auto& source = engine.CreateObject("Speaker").AddComponent<kiln::AudioSource>();
        source.SetClip(Tone(engine, i % 2 == 0 ? 1 : 2, i % 3 == 0 ? 44100 : 22050));
        source.SetLoop(true);
        source.SetPitch(0.8f + 0.02f * static_cast<float>(i));
        source.SetVolume(0.5f);
        source.Play();
    }
    for (auto _ : state) {
        mixer.MixFrames(800);
    }
    state.SetItemsProcessed(state.iterations() * 800 * 32);
}
BENCHMARK(BM_MixThirtyTwoSourcesForAFrame)->Unit(benchmark::kMicrosecond);

// The recorder's frame: the simulated microphone fills a 15-second clip at 4096 Hz, 60 frames a second.
void BM_RecordOneFrameFromTheSimulatedMicrophone(benchmark::State& state) {
    kiln::Engine engine;
    engine.log().SetConsole(false);
    kiln::AudioServices audio = kiln::InstallAudio(engine, kiln::AudioBackend::Headless);
    audio.simulatedMicrophone->SetPeakLevel(0.5f);
    audio.microphone.Start("", true, 15, 4096);
    for (auto _ : state) {
        engine.clock().Advance(std::chrono::nanoseconds(16'666'667));
        audio.microphone.BeginFrame();
    }
}
BENCHMARK(BM_RecordOneFrameFromTheSimulatedMicrophone)->Unit(benchmark::kMicrosecond);

}  // namespace
