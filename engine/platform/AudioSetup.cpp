/*
 * Chooses the audio backends and moves each into the service that uses it, installing the mixer
 * before the microphone. The result refers to the installed services, so it is of use only while
 * they exist.
 */
#include "engine/platform/AudioSetup.h"

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/SimulatedMicrophone.h"
#include "engine/core/Engine.h"
#include "engine/platform/SdlAudioOutput.h"
#include "engine/platform/SdlMicrophone.h"

namespace kiln {
namespace {

std::unique_ptr<AudioOutput> ChooseOutput(Engine& engine, AudioBackend backend) {
    if (backend == AudioBackend::Sdl) {
        // A null result falls through to the null output; Headless gets there too, but without the
        // log line.
        if (auto output = SdlAudioOutput::Open(engine.log())) {
            return output;
        }
        engine.log().Info("Audio: no sound card, the sound goes to the null output");
    }
    return std::make_unique<NullAudioOutput>();
}

}  // namespace

AudioServices InstallAudio(Engine& engine, AudioBackend backend) {
    AudioMixer& mixer = engine.Install(std::make_unique<AudioMixer>(engine, ChooseOutput(engine, backend)));
    if (backend == AudioBackend::Sdl) {
        std::unique_ptr<SdlMicrophone> capture = SdlMicrophone::Create(engine.log());
        // A capture object that lists no devices counts as no microphone and is freed when this
        // block ends.
        if (capture && !capture->devices().empty()) {
            Microphone& microphone = engine.Install(std::make_unique<Microphone>(engine, std::move(capture)));
            return {mixer, microphone, nullptr};
        }
        engine.log().Info("Audio: no capture device, the microphone is simulated");
    }
    auto simulated = std::make_unique<SimulatedMicrophone>(engine);
    // Taken before the move below leaves `simulated` null; the result carries this pointer without
    // owning it.
    SimulatedMicrophone* simulatedMicrophone = simulated.get();
    Microphone& microphone = engine.Install(std::make_unique<Microphone>(engine, std::move(simulated)));
    return {mixer, microphone, simulatedMicrophone};
}

}  // namespace kiln
