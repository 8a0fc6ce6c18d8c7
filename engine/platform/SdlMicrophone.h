#pragma once

#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL_audio.h>

#include "engine/audio/MicrophoneBackend.h"

namespace kiln {

class Log;

// A capture device through SDL2, in queue mode: SDL's thread records, and the main thread takes what
// was recorded once a frame. SDL converts the device's own format to mono floats at the asked rate.
// Does: list capture devices, open one by name at a rate, hand over mono samples. Does not: keep the clip,
// loop or position the recording (Microphone does), or record more than one device at a time.
class SdlMicrophone : public MicrophoneBackend {
public:
    // Null, with a warning, when SDL's audio cannot start.
    static std::unique_ptr<SdlMicrophone> Create(Log& log);
    ~SdlMicrophone() override;
    SdlMicrophone(const SdlMicrophone&) = delete;
    SdlMicrophone& operator=(const SdlMicrophone&) = delete;

    std::vector<std::string> devices() const override;
    bool Open(const std::string& device, int frequency, std::string& error) override;
    void Read(std::vector<float>& samples) override;
    void Close() override;

private:
    SdlMicrophone() = default;

    SDL_AudioDeviceID device_ = 0;
    std::vector<float> buffer_;
};

}  // namespace kiln
