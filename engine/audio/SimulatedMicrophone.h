#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/MicrophoneBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/io/FileStatus.h"

namespace kiln {

class Engine;

// The headless microphone. It captures exactly as many samples as the device clock says have passed
// since it was opened, so in a headless run the recording position moves with the simulated clock. It
// hears either a tone whose peak loudness a script sets (0, silence, unless told), or a WAV file played
// in a loop, mixed down to mono and resampled to the capture rate.
class SimulatedMicrophone : public MicrophoneBackend {
public:
    static constexpr std::string_view kDeviceName = "Simulated microphone";
    static constexpr double kToneHz = 220;

    explicit SimulatedMicrophone(Engine& engine) : engine_(engine) {}

    // Without a microphone the device list is empty.
    void SetPresent(bool present) { present_ = present; }
    // Clamped to [0, 1].
    void SetPeakLevel(float level);
    float peakLevel() const { return level_; }
    void SetSound(const WavData& sound);
    FileStatus LoadSound(const std::filesystem::path& wavPath);
    // Back to the tone.
    void ClearSound() { sound_.clear(); }

    std::vector<std::string> devices() const override;
    bool Open(const std::string& device, int frequency, std::string& error) override;
    void Read(std::vector<float>& samples) override;
    void Close() override { open_ = false; }

private:
    float SampleAt(std::int64_t index) const;

    Engine& engine_;
    bool present_ = true;
    float level_ = 0;
    std::vector<float> sound_;  // mono
    int soundFrequency_ = 0;

    bool open_ = false;
    int frequency_ = 0;
    std::chrono::nanoseconds openedAt_{0};
    std::int64_t delivered_ = 0;
};

}  // namespace kiln
