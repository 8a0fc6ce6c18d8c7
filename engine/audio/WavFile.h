#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/io/FileStatus.h"

namespace kiln {

class Engine;

// Decoded sound: `channels` interleaved floats a frame, in [-1, 1] for integer sources.
struct WavData {
    int frequency = 0;
    int channels = 0;
    std::vector<float> samples;

    int frames() const {
        return channels > 0 ? static_cast<int>(samples.size() / static_cast<std::size_t>(channels)) : 0;
    }
};

enum class WavEncoding { Pcm16, Float32 };

// RIFF WAVE files: reads integer PCM of 8, 16, 24 and 32 bits and IEEE floats of 32 and 64 bits, also
// inside the extensible header; writes 16-bit PCM or 32-bit floats. A damaged file is refused with a
// reason, never half-read; a data chunk cut short keeps its whole frames.
class WavFile {
public:
    static constexpr int kMaxChannels = 8;
    // About 25 minutes of 44.1 kHz stereo float samples; a longer file is refused unread.
    static constexpr std::uint64_t kMaxFileBytes = 256u << 20;

    static bool Decode(std::span<const std::uint8_t> bytes, WavData& out, std::string& error);
    static std::vector<std::uint8_t> Encode(const WavData& data, WavEncoding encoding = WavEncoding::Pcm16);

    static FileStatus Read(const std::filesystem::path& path, WavData& out);
    // Atomic: the file is either the old one or the whole new one.
    static FileStatus Write(const std::filesystem::path& path, const WavData& data,
                            WavEncoding encoding = WavEncoding::Pcm16);

    // A clip of the sound (mono or stereo); an error in the log and a null Ref otherwise.
    static Ref<AudioClip> ToClip(Engine& engine, std::string name, const WavData& data);
    static WavData FromClip(const AudioClip& clip);
    // Read and ToClip, the failure logged as an error.
    static Ref<AudioClip> LoadClip(Engine& engine, const std::filesystem::path& path);
};

}  // namespace kiln
