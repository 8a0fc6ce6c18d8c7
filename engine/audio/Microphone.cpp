/*
 * Records from one backend device at a time into a clip, with written_ counting the samples stored
 * since Start. Start validates the request, opens the backend and sets the state; BeginFrame then
 * moves captured samples into the clip until the recording is ended, fills a clip without loop, or
 * loses its clip. Each of these endings goes through Stop, which closes the backend and drops the
 * reference to the clip.
 */
#include "engine/audio/Microphone.h"

#include <algorithm>
#include <span>

#include "engine/core/Engine.h"

namespace kiln {

Microphone::Microphone(Engine& engine, std::unique_ptr<MicrophoneBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {}

Ref<AudioClip> Microphone::Start(std::string_view device, bool loop, int lengthSec, int frequency) {
    const std::vector<std::string> names = devices();
    std::string chosen(device);
    if (chosen.empty()) {
        if (names.empty()) {
            engine_.log().Error("Microphone: no microphone to record from");
            return nullptr;
        }
        chosen = names.front();
    } else if (std::find(names.begin(), names.end(), chosen) == names.end()) {
        engine_.log().Error("Microphone: no microphone named \"{}\"", chosen);
        return nullptr;
    }
    if (lengthSec < 1 || lengthSec > kMaxSeconds || frequency < 1 || frequency > kMaxFrequency) {
        engine_.log().Error("Microphone: cannot record {} s at {} Hz (1 to {} s, 1 to {} Hz)", lengthSec,
                            frequency, kMaxSeconds, kMaxFrequency);
        return nullptr;
    }
    // Placed after the checks, so a rejected request leaves a running recording alone, while one
    // whose device fails to open has already ended it.
    Stop();
    // The limits checked above keep the product within a 32-bit int: 3600 * 48000 is 172,800,000.
    Ref<AudioClip> clip = AudioClip::Create(engine_, "Microphone", lengthSec * frequency, 1, frequency);
    std::string error;
    if (!backend_->Open(chosen, frequency, error)) {
        engine_.log().Error("Microphone: cannot open \"{}\": {}", chosen, error);
        engine_.Destroy(*clip);
        return nullptr;
    }
    device_ = chosen;
    clip_ = clip;
    loop_ = loop;
    written_ = 0;
    recording_ = true;
    return clip;
}

// device_ keeps its value after Stop, so a match alone does not mean that a recording is running;
// IsRecording tests both.
bool Microphone::Names(std::string_view device) const {
    if (device.empty()) {
        return true;
    }
    return device == device_;
}

void Microphone::Stop() {
    if (!recording_) {
        return;
    }
    backend_->Close();
    recording_ = false;
    clip_ = nullptr;
}

void Microphone::End(std::string_view device) {
    if (Names(device)) {
        Stop();
    }
}

bool Microphone::IsRecording(std::string_view device) const {
    return recording_ && Names(device);
}

int Microphone::GetPosition(std::string_view device) const {
    const AudioClip* clip = clip_.get();
    if (!IsRecording(device) || clip == nullptr) {
        return 0;
    }
    // In a loop written_ grows past the clip's length: with a clip of 1000 samples, a count of
    // 2300 gives position 300.
    return static_cast<int>(written_ % clip->samples());
}

void Microphone::GetDeviceCaps(std::string_view /*device*/, int& minFrequency, int& maxFrequency) const {
    // Both backends resample to whatever rate is asked for.
    minFrequency = 0;
    maxFrequency = 0;
}

void Microphone::BeginFrame() {
    if (!recording_) {
        return;
    }
    AudioClip* clip = clip_.get();
    if (clip == nullptr) {
        Stop();  // the game destroyed the clip: nothing left to record into
        return;
    }
    // Read appends, so the previous frame's samples must be cleared first or they would be written
    // again.
    captured_.clear();
    backend_->Read(captured_);
    std::span<const float> samples(captured_);
    if (!loop_) {
        // Not negative, because the recording stops below as soon as written_ reaches the clip's
        // length.
        const auto room = static_cast<std::size_t>(clip->samples() - written_);
        samples = samples.first(std::min(samples.size(), room));
    }
    clip->SetData(samples, written_);
    written_ += static_cast<std::int64_t>(samples.size());
    if (!loop_ && written_ >= clip->samples()) {
        Stop();
    }
}

void Microphone::Shutdown() {
    Stop();
}

}  // namespace kiln
