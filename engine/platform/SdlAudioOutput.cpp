/*
 * Feeds stereo float blocks to SDL's audio queue and steers how much sound waits there. Open
 * starts the audio subsystem, queues a cushion of silence on the still paused device and only then
 * lets it play. Submit looks at the queue's length before adding each block.
 */
#include "engine/platform/SdlAudioOutput.h"

#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/Log.h"

namespace kiln {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(Log& log, int sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning("SdlAudioOutput: no audio: {}", SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    // No changes allowed: SDL converts to whatever the card wants, so the mixer always sees this format.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        log.Warning("SdlAudioOutput: cannot open the output: {}", SDL_GetError());
        // No object exists yet whose destructor would give this start back.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    auto output = std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(
        log, device, sampleRate, std::string("sdl:") + (driver != nullptr ? driver : "?")));
    output->QueueSilence(kCushionSeconds);
    SDL_PauseAudioDevice(device, 0);
    return output;
}

SdlAudioOutput::SdlAudioOutput(Log& log, SDL_AudioDeviceID device, int sampleRate, std::string name)
    : log_(log), device_(device), sampleRate_(sampleRate), name_(std::move(name)) {}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::int64_t SdlAudioOutput::queuedFrames() const {
    // SDL counts bytes and a stereo frame takes 8, so 19200 queued bytes are 2400 frames, the 0.05
    // s cushion at 48000 Hz.
    return static_cast<std::int64_t>(SDL_GetQueuedAudioSize(device_) / (2 * sizeof(float)));
}

void SdlAudioOutput::QueueSilence(double seconds) {
    // The cast cuts to whole frames before doubling, so left and right stay paired.
    const std::vector<float> silence(static_cast<std::size_t>(seconds * sampleRate_) * 2, 0.0f);
    SDL_QueueAudio(device_, silence.data(), static_cast<Uint32>(silence.size() * sizeof(float)));
}

void SdlAudioOutput::Submit(std::span<const float> stereo) {
    const std::int64_t queued = queuedFrames();
    // At 48000 Hz the limit is 12000 frames. Beyond it the backlog goes, and the new block follows
    // a fresh cushion.
    if (queued > static_cast<std::int64_t>(kMaxQueuedSeconds * sampleRate_)) {
        SDL_ClearQueuedAudio(device_);
        QueueSilence(kCushionSeconds);
    } else if (queued == 0) {
        QueueSilence(kCushionSeconds);
    }
    // Only the first failure is logged, so a failing device doesn't fill the log.
    if (SDL_QueueAudio(device_, stereo.data(), static_cast<Uint32>(stereo.size_bytes())) != 0 && !warned_) {
        warned_ = true;
        log_.Warning("SdlAudioOutput: queueing sound failed: {}", SDL_GetError());
    }
}

}  // namespace kiln
