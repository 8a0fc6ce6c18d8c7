#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MicrophoneBackend.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"

namespace kiln {

class Engine;

// The phone's microphone: one recording at a time into a mono clip that Start makes. What the backend
// captured since the last frame is written into the clip at each frame's start; a looping recording
// wraps round its clip, one without loop stops when the clip is full. The device name "" is the default
// (first) device.
class Microphone : public Service {
public:
    static constexpr int kMaxSeconds = 3600;
    static constexpr int kMaxFrequency = 48000;

    Microphone(Engine& engine, std::unique_ptr<MicrophoneBackend> backend);

    MicrophoneBackend& backend() { return *backend_; }
    std::vector<std::string> devices() const { return backend_->devices(); }

    // A new clip named "Microphone" of lengthSec * frequency samples, or a null Ref with an error in the
    // log (no such device, a length outside [1, 3600] s, a frequency outside [1, 48000] Hz, a device
    // that will not open). A recording already running ends first.
    Ref<AudioClip> Start(std::string_view device, bool loop, int lengthSec, int frequency);
    void End(std::string_view device);
    bool IsRecording(std::string_view device) const;
    // The next sample the recording writes, in [0, clip length); 0 when not recording.
    int GetPosition(std::string_view device) const;
    // 0 and 0: any frequency.
    void GetDeviceCaps(std::string_view device, int& minFrequency, int& maxFrequency) const;

    ServiceOrder order() const override { return ServiceOrder::Audio; }
    void BeginFrame() override;
    void Shutdown() override;

private:
    bool Names(std::string_view device) const;
    void Stop();

    Engine& engine_;
    std::unique_ptr<MicrophoneBackend> backend_;
    std::string device_;
    Ref<AudioClip> clip_;
    bool recording_ = false;
    bool loop_ = false;
    std::int64_t written_ = 0;
    std::vector<float> captured_;
};

}  // namespace kiln
