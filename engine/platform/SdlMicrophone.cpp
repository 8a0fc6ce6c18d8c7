/*
 * Records mono floats through SDL's capture queue. Create holds a start of the audio subsystem,
 * Open picks a device and starts it, and Read drains what has gathered since the last call; a
 * device_ of 0 means none is open.
 */
#include "engine/platform/SdlMicrophone.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace kiln {

std::unique_ptr<SdlMicrophone> SdlMicrophone::Create(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning("SdlMicrophone: no audio: {}", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlMicrophone>(new SdlMicrophone());
}

SdlMicrophone::~SdlMicrophone() {
    Close();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::string> SdlMicrophone::devices() const {
    std::vector<std::string> names;
    const int count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_GetAudioDeviceName(i, 1);
        names.emplace_back(name != nullptr ? name : "");
    }
    return names;
}

bool SdlMicrophone::Open(const std::string& device, int frequency, std::string& error) {
    // Frees the earlier device first; if opening then fails, device_ is 0 and Read adds nothing.
    Close();
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 256;
    device_ = SDL_OpenAudioDevice(device.empty() ? nullptr : device.c_str(), 1, &want, nullptr, 0);
    if (device_ == 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL opens devices paused, so recording begins only here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlMicrophone::Read(std::vector<float>& samples) {
    if (device_ == 0) {
        return;
    }
    buffer_.resize(4096);
    for (;;) {
        const Uint32 bytes =
            SDL_DequeueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
        const std::size_t count = bytes / sizeof(float);
        samples.insert(samples.end(), buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(count));
        // A full buffer may mean that more is waiting. 10000 queued samples come in passes of
        // 4096, 4096 and 1808, and the short one ends the loop.
        if (count < buffer_.size()) {
            return;
        }
    }
}

void SdlMicrophone::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
}

}  // namespace kiln
