#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <SDL2/SDL_audio.h>

#include "engine/audio/AudioOutput.h"

namespace kiln {

class Log;

// The sound card through SDL2, in queue mode: the mixer's frames are queued from the main thread and
// SDL's audio thread plays them, so no game object is ever touched off the main thread. A short cushion
// of silence absorbs uneven frames; after an underrun the cushion is laid again, and a queue that has
// grown too long (the game stalled) is dropped rather than played late.
// Does: one stereo float output at one rate, the default device. Does not: mix (the mixer does), pick or
// follow a device by name, or report latency.
class SdlAudioOutput : public AudioOutput {
public:
    static constexpr double kCushionSeconds = 0.05;
    static constexpr double kMaxQueuedSeconds = 0.25;

    // Null, with a warning in the log, when SDL has no output for this machine.
    static std::unique_ptr<SdlAudioOutput> Open(Log& log, int sampleRate = 48000);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    std::string_view name() const override { return name_; }
    int sampleRate() const override { return sampleRate_; }
    void Submit(std::span<const float> stereo) override;
    std::int64_t queuedFrames() const;

private:
    SdlAudioOutput(Log& log, SDL_AudioDeviceID device, int sampleRate, std::string name);
    void QueueSilence(double seconds);

    Log& log_;
    SDL_AudioDeviceID device_;
    int sampleRate_;
    std::string name_;
    bool warned_ = false;
};

}  // namespace kiln
