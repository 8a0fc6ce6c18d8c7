/*
 * Converts between the bytes of a RIFF WAVE file, interleaved float samples and engine clips.
 * Reading goes from Read through Decode, which finds the format and data chunks, has CheckFormat
 * vet the format and turns each stored value into a float with Sample. Writing goes from Write
 * through Encode, as 16-bit PCM or 32-bit float. ToClip and FromClip bridge to AudioClip, and
 * LoadClip chains reading and clip creation. Nothing here keeps state between calls. Decoding
 * reports failures as text, file access as a FileStatus, and clip making as a logged error with a
 * null Ref.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"

namespace kiln {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
// A wrapper tag: Decode swaps it for the sub-format's tag when the chunk is long enough to hold
// one. Left as it is, CheckFormat rejects it.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Highest rate accepted both by CheckFormat on reading and by Write, so a rate that can be written
// can be read back.
constexpr int kMaxFrequency = 768000;

// Little-endian whatever the host's byte order: 44 AC 00 00 gives 44100. There is no bounds check,
// so the caller makes sure that four bytes remain at `at`. The bytes are widened to unsigned
// first, since shifting a promoted int by 24 could reach its sign bit.
std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Compares exactly four bytes, so a shorter chunk name needs its padding space, as in "fmt ". The
// caller guarantees the four bytes exist.
bool Tag(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// The fields of the format chunk that decoding needs; blockAlign is bytes per frame over all
// channels, bits is the size of one sample. The 16-bit fields are held as int for the arithmetic
// in CheckFormat.
struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Decodes one little-endian sample, integers to [-1, 1). It relies on CheckFormat having passed: a
// float that isn't 32 bits is taken as 64, and an integer of no listed size as 32.
float Sample(const std::uint8_t* at, const Format& format) {
    if (format.tag == kFormatFloat) {
        double value = 0;
        if (format.bits == 32) {
            std::uint32_t word = static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
                                 static_cast<std::uint32_t>(at[2]) << 16 |
                                 static_cast<std::uint32_t>(at[3]) << 24;
            float single = 0;
            std::memcpy(&single, &word, sizeof single);
            value = single;
        } else {
            std::uint64_t word = 0;
            for (int i = 7; i >= 0; --i) {
                word = word << 8 | at[i];
            }
            std::memcpy(&value, &word, sizeof value);
        }
        // NaN and infinity become silence, so they can't spread through later sums.
        return std::isfinite(value) ? static_cast<float>(value) : 0.0f;
    }
    switch (format.bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0, 255 gives
            // about 0.992.
            return (static_cast<float>(at[0]) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<std::int16_t>(at[0] | at[1] << 8)) / 32768.0f;
        case 24: {
            std::int32_t value = at[0] | at[1] << 8 | at[2] << 16;
            // Sign extension by hand, as no 24-bit type exists: FF FF FF is 16777215, less
            // 16777216 gives -1.
            if (value & 0x800000) {
                value -= 0x1000000;
            }
            return static_cast<float>(value) / 8388608.0f;
        }
        default: {
            const auto word = static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
                              static_cast<std::uint32_t>(at[2]) << 16 |
                              static_cast<std::uint32_t>(at[3]) << 24;
            // Divides in double because a float can't hold every 32-bit integer; rounding happens
            // once, at the end.
            return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(word)) / 2147483648.0);
        }
    }
}

bool CheckFormat(const Format& format, std::string& error) {
    const bool pcm = format.tag == kFormatPcm &&
                     (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    const bool floats = format.tag == kFormatFloat && (format.bits == 32 || format.bits == 64);
    if (!pcm && !floats) {
        error = "unsupported sample format " + std::to_string(format.tag) + " with " +
                std::to_string(format.bits) + " bits";
        return false;
    }
    if (format.channels < 1 || format.channels > WavFile::kMaxChannels) {
        error = "unsupported channel count " + std::to_string(format.channels);
        return false;
    }
    if (format.frequency < 1 || format.frequency > kMaxFrequency) {
        error = "unsupported sample rate " + std::to_string(format.frequency);
        return false;
    }
    // Decode steps through samples bits / 8 bytes apart, so frames with padding are refused.
    // 16-bit stereo must have blocks of 4 bytes. Passing this also means blockAlign is at least 1,
    // which Decode divides by.
    if (format.blockAlign != format.channels * format.bits / 8) {
        error = "block size " + std::to_string(format.blockAlign) + " does not fit " +
                std::to_string(format.channels) + " channels of " + std::to_string(format.bits) + " bits";
        return false;
    }
    return true;
}

}  // namespace

// Walks the chunks in file order, skipping unknown ones, and checks the format only afterwards, so
// the data chunk may come before the format chunk. The first data chunk counts, but a later format
// chunk replaces an earlier one. `out` is assigned only on success.
bool WavFile::Decode(std::span<const std::uint8_t> bytes, WavData& out, std::string& error) {
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    std::size_t dataAt = 0;
    std::size_t dataSize = 0;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::size_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The declared size may run past the end of the file; reads below are held to the bytes
        // that exist.
        const std::size_t available = std::min(size, bytes.size() - body);
        if (Tag(bytes, at, "fmt ")) {
            if (available < 16) {
                error = "format chunk too short";
                return false;
            }
            format.tag = Read16(bytes, body);
            format.channels = Read16(bytes, body + 2);
            // Capped one above the limit before the cast: a rate of 4000000000 would not fit an
            // int, but becomes 768001, which CheckFormat still rejects.
            format.frequency =
                static_cast<int>(std::min<std::uint32_t>(Read32(bytes, body + 4), kMaxFrequency + 1));
            format.blockAlign = Read16(bytes, body + 12);
            format.bits = Read16(bytes, body + 14);
            if (format.tag == kFormatExtensible && available >= 26) {
                format.tag = Read16(bytes, body + 24);  // the sub-format GUID starts with the plain tag
            }
            haveFormat = true;
        } else if (Tag(bytes, at, "data") && !haveData) {
            dataAt = body;
            dataSize = available;  // a chunk cut short keeps what is there
            haveData = true;
        }
        // Nothing can follow a chunk that claims more than the file holds. Leaving here also keeps
        // the sum below from overflowing on a huge size.
        if (size > bytes.size() - body) {
            break;
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: a body at 20 of
        // size 5 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    if (!haveFormat) {
        error = "no format chunk";
        return false;
    }
    if (!haveData) {
        error = "no data chunk";
        return false;
    }
    if (!CheckFormat(format, error)) {
        return false;
    }
    // Rounds down, dropping an incomplete last frame: 10 bytes in blocks of 4 make 2 frames. An
    // empty data chunk decodes to no samples and still succeeds.
    const std::size_t frames = dataSize / static_cast<std::size_t>(format.blockAlign);
    const std::size_t width = static_cast<std::size_t>(format.bits / 8);
    WavData decoded;
    decoded.frequency = format.frequency;
    decoded.channels = format.channels;
    decoded.samples.resize(frames * static_cast<std::size_t>(format.channels));
    for (std::size_t i = 0; i < decoded.samples.size(); ++i) {
        decoded.samples[i] = Sample(bytes.data() + dataAt + i * width, format);
    }
    out = std::move(decoded);
    return true;
}

// Writes a 44-byte header and then the samples. A channel count below 1 is treated as mono, which
// avoids dividing by zero, and samples beyond the last whole frame are left out. Both encodings
// use an even number of bytes a sample, so the data needs no pad byte.
std::vector<std::uint8_t> WavFile::Encode(const WavData& data, WavEncoding encoding) {
    const int channels = std::max(data.channels, 1);
    const int bits = encoding == WavEncoding::Pcm16 ? 16 : 32;
    const std::size_t frames = data.samples.size() / static_cast<std::size_t>(channels);
    const auto dataBytes = static_cast<std::uint32_t>(frames * static_cast<std::size_t>(channels * bits / 8));
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 4 bytes for WAVE, 24 for the format
    // chunk and 8 for the data chunk's header make 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, encoding == WavEncoding::Pcm16 ? kFormatPcm : kFormatFloat);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(data.frequency));
    Put32(out, static_cast<std::uint32_t>(data.frequency * channels * bits / 8));
    Put16(out, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(out, static_cast<std::uint16_t>(bits));
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels); ++i) {
        const float value = std::isfinite(data.samples[i]) ? data.samples[i] : 0.0f;
        if (encoding == WavEncoding::Pcm16) {
            // The same scale as reading, so a file read and written again keeps its values.
            const long scaled = std::clamp(std::lround(value * 32768.0f), -32768L, 32767L);
            Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(scaled)));
        } else {
            std::uint32_t word = 0;
            std::memcpy(&word, &value, sizeof word);
            Put32(out, word);
        }
    }
    return out;
}

FileStatus WavFile::Read(const std::filesystem::path& path, WavData& out) {
    std::vector<std::uint8_t> bytes;
    if (FileStatus status = Files::ReadBytes(path, bytes, kMaxFileBytes); !status) {
        return status;
    }
    std::string error;
    // A decoding failure leaves `out` as the caller passed it; the path is added here because
    // Decode sees only bytes.
    if (!Decode(bytes, out, error)) {
        return FileStatus::Failure("WavFile: " + path.string() + ": " + error);
    }
    return FileStatus::Ok();
}

// Checks the channels and rate before encoding, since Encode narrows them into header fields
// without checking.
FileStatus WavFile::Write(const std::filesystem::path& path, const WavData& data, WavEncoding encoding) {
    if (data.channels < 1 || data.channels > kMaxChannels || data.frequency < 1 ||
        data.frequency > kMaxFrequency) {
        return FileStatus::Failure("WavFile: " + path.string() + ": cannot write " +
                                   std::to_string(data.channels) + " channels at " +
                                   std::to_string(data.frequency) + " Hz");
    }
    return Files::WriteBytes(path, Encode(data, encoding));
}

// Create has tighter limits than Decode, so a file can decode and still give a null Ref here:
// 384000 Hz is readable but above the clip's 192000.
Ref<AudioClip> WavFile::ToClip(Engine& engine, std::string name, const WavData& data) {
    if (data.frames() < 1) {
        engine.log().Error("WavFile: \"{}\" holds no sound", name);
        return nullptr;
    }
    Ref<AudioClip> clip =
        AudioClip::Create(engine, std::move(name), data.frames(), data.channels, data.frequency);
    if (clip) {
        // Cut to exactly the clip's length, because SetData wraps a longer write and leftover
        // samples would overwrite the start.
        clip->SetData(std::span<const float>(data.samples)
                          .first(static_cast<std::size_t>(data.frames() * data.channels)),
                      0);
    }
    return clip;
}

WavData WavFile::FromClip(const AudioClip& clip) {
    // Filled by position: frequency comes before channels, and as both are ints a swap would still
    // compile.
    return WavData{clip.frequency(), clip.channels(), clip.data()};
}

// Names the clip after the file without folder or extension, so sounds/step.wav becomes "step".
// Failures to read are logged here, later ones by ToClip or AudioClip::Create.
Ref<AudioClip> WavFile::LoadClip(Engine& engine, const std::filesystem::path& path) {
    WavData data;
    if (FileStatus status = Read(path, data); !status) {
        engine.log().Error("WavFile: cannot load {}: {}", path.string(), status.message);
        return nullptr;
    }
    return ToClip(engine, path.stem().string(), data);
}

}  // namespace kiln
