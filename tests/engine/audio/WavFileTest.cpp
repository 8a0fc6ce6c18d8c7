/*
 * Checks reading, writing and clip conversion of WAV files. A small builder puts the bytes
 * together chunk by chunk, so the reader is tried on layouts the writer would not produce,
 * including damaged ones. The later tests write files to a temporary folder and read them back,
 * and the last one goes through engine clips. Samples are interleaved floats in which full scale
 * is 1, whatever the format in the file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/io/Files.h"
#include "tests/support/KilnTest.h"
#include "tests/support/TempFolder.h"

namespace kiln::testing {
namespace {

// A WAV file put together by hand, so the reader is tested against the layout rather than our writer.
class RawWav {
public:
    // RIFF chunks start at even offsets, so an odd body gets a padding byte that its size does not
    // count. A declared size other than 0 replaces the real one and leaves out the padding, which
    // imitates a file that was cut short.
    RawWav& Chunk(const char* tag, std::vector<std::uint8_t> body, std::uint32_t declaredSize = 0) {
        chunks_.insert(chunks_.end(), tag, tag + 4);
        Put32(chunks_, declaredSize != 0 ? declaredSize : static_cast<std::uint32_t>(body.size()));
        chunks_.insert(chunks_.end(), body.begin(), body.end());
        if (body.size() % 2 == 1 && declaredSize == 0) {
            chunks_.push_back(0);
        }
        return *this;
    }
    // Writes the 16-byte format block: tag 1 is integer PCM and 3 is IEEE float. Byte rate and
    // frame size are derived from the other values; 16-bit stereo at 8000 Hz gives 32000 and 4.
    RawWav& Format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
        std::vector<std::uint8_t> body;
        Put16(body, tag);
        Put16(body, channels);
        Put32(body, rate);
        Put32(body, rate * channels * bits / 8);
        Put16(body, static_cast<std::uint16_t>(channels * bits / 8));
        Put16(body, bits);
        return Chunk("fmt ", body);
    }
    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
        // The RIFF size covers everything after itself: the four letters WAVE and all chunks.
        Put32(out, static_cast<std::uint32_t>(chunks_.size() + 4));
        out.insert(out.end(), {'W', 'A', 'V', 'E'});
        out.insert(out.end(), chunks_.begin(), chunks_.end());
        return out;
    }

    static void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    // Shifts out the lowest byte first, so the result is little-endian on any machine. 8000 is
    // 0x1F40 and becomes 40 1F 00 00.
    static void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }

private:
    // All chunks so far, in the order they were added; the file header is only put in front by
    // Bytes.
    std::vector<std::uint8_t> chunks_;
};

// Copies the floats as they lie in memory, which matches the file's byte order on a little-endian
// machine.
std::vector<std::uint8_t> Floats(std::vector<float> values) {
    std::vector<std::uint8_t> out(values.size() * 4);
    std::memcpy(out.data(), values.data(), out.size());
    return out;
}

TEST(WavFileTest, ReadsEverySupportedSampleFormat) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int channels;
        std::vector<float> samples;
    };
    // The extensible format block: the 16 usual bytes, an extension size of 22, then valid bits,
    // speaker mask and a 16-byte sub-format. Its tag does not say how samples are stored, so the
    // reader must look at the start of the sub-format.
    std::vector<std::uint8_t> extensible;
    {
        RawWav::Put16(extensible, 0xFFFE);
        RawWav::Put16(extensible, 1);
        RawWav::Put32(extensible, 8000);
        RawWav::Put32(extensible, 8000 * 4);
        RawWav::Put16(extensible, 4);
        RawWav::Put16(extensible, 32);
        RawWav::Put16(extensible, 22);
        RawWav::Put16(extensible, 32);
        RawWav::Put32(extensible, 0);
        RawWav::Put16(extensible, 3);  // the sub-format: IEEE float
        // The total is 16 + 2 + 22 = 40 bytes. The rest of the sub-format stays zero, so only its
        // first two bytes tell the reader that it is float.
        extensible.resize(40, 0);
    }
    const std::vector<Case> cases = {
        {"8-bit unsigned",
         RawWav().Format(1, 1, 8000, 8).Chunk("data", {0, 128, 255, 64}).Bytes(),
         1,
         {-1, 0, 127.0f / 128, -0.5f}},
        {"16-bit",
         RawWav().Format(1, 2, 8000, 16).Chunk("data", {0x00, 0x80, 0xff, 0x7f, 0x00, 0x40, 0, 0}).Bytes(),
         2,
         {-1, 32767.0f / 32768, 0.5f, 0}},
        {"24-bit",
         RawWav().Format(1, 1, 8000, 24).Chunk("data", {0x00, 0x00, 0x80, 0x00, 0x00, 0x40}).Bytes(),
         1,
         {-1, 0.5f}},
        {"32-bit integer",
         RawWav().Format(1, 1, 8000, 32).Chunk("data", {0, 0, 0, 0xC0}).Bytes(),
         1,
         {-0.5f}},
        {"32-bit float",
         RawWav().Format(3, 1, 8000, 32).Chunk("data", Floats({0.25f, -0.75f})).Bytes(),
         1,
         {0.25f, -0.75f}},
        {"extensible float",
         RawWav().Chunk("fmt ", extensible).Chunk("data", Floats({0.125f})).Bytes(),
         1,
         {0.125f}},
        {"other chunks around and an odd-sized one padded",
         RawWav()
             .Chunk("LIST", {1, 2, 3})
             .Format(1, 1, 8000, 16)
             .Chunk("fact", {0, 0, 0, 0})
             .Chunk("data", {0, 0x40})
             .Bytes(),
         1,
         {0.5f}},
        {"a data chunk cut short keeps its whole frames",
         RawWav().Format(1, 2, 8000, 16).Chunk("data", {0, 0x40, 0, 0x40, 0, 0x40}, 400).Bytes(),
         2,
         {0.5f, 0.5f}},
    };
    // Integers are divided by half their range. 8-bit samples are unsigned with silence at 128, so
    // 64 becomes (64 - 128) / 128 = -0.5; the wider ones are signed and little-endian, so 00 80 is
    // -32768 and becomes -1. The cut file holds 6 of 400 declared bytes: one whole stereo frame of
    // 4 bytes is kept and the half frame is dropped.
    for (const Case& c : cases) {
        WavData data;
        std::string error;
        ASSERT_TRUE(WavFile::Decode(c.bytes, data, error)) << c.name << ": " << error;
        EXPECT_EQ(data.frequency, 8000) << c.name;
        EXPECT_EQ(data.channels, c.channels) << c.name;
        EXPECT_EQ(data.samples, c.samples) << c.name;
    }
}

TEST(WavFileTest, DamagedFilesAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"empty", {}, "not a RIFF WAVE"},
        {"another RIFF kind", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF WAVE"},
        {"no format", RawWav().Chunk("data", {0, 0}).Bytes(), "no format chunk"},
        {"no data", RawWav().Format(1, 1, 8000, 16).Bytes(), "no data chunk"},
        {"short format", RawWav().Chunk("fmt ", {1, 0, 1, 0}).Chunk("data", {0, 0}).Bytes(), "too short"},
        {"12-bit", RawWav().Format(1, 1, 8000, 12).Chunk("data", {0, 0}).Bytes(),
         "unsupported sample format"},
        {"compressed", RawWav().Format(2, 1, 8000, 4).Chunk("data", {0, 0}).Bytes(),
         "unsupported sample format"},
        {"no channels", RawWav().Format(1, 0, 8000, 16).Chunk("data", {0, 0}).Bytes(), "channel count"},
        {"no rate", RawWav().Format(1, 1, 0, 16).Chunk("data", {0, 0}).Bytes(), "sample rate"},
    };
    for (const Case& c : cases) {
        // Filled with odd values beforehand, so that a failed decode which had already started to
        // write would be noticed.
        WavData data{5, 5, {1}};
        std::string error;
        EXPECT_FALSE(WavFile::Decode(c.bytes, data, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(data.samples, std::vector<float>{1}) << c.name << ": the target is left alone";
    }
}

TEST(WavFileTest, WrittenFilesReadBack) {
    TempFolder folder;
    const WavData sound{4096, 2, {0, 1, -1, 0.5f, -0.25f, 0.999f}};
    // Floats are stored as they are and must come back exactly equal.
    ASSERT_TRUE(WavFile::Write(folder / "float.wav", sound, WavEncoding::Float32));
    WavData back;
    ASSERT_TRUE(WavFile::Read(folder / "float.wav", back));
    EXPECT_EQ(back.frequency, 4096);
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.samples, sound.samples);

    // The default encoding rounds to integers, so values may be off by about one 16-bit step. The
    // same target is used again, so reading has to replace the old samples, not add to them.
    ASSERT_TRUE(WavFile::Write(folder / "pcm.wav", sound));
    ASSERT_TRUE(WavFile::Read(folder / "pcm.wav", back));
    ASSERT_EQ(back.samples.size(), sound.samples.size());
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        EXPECT_NEAR(back.samples[i], sound.samples[i], 1.0f / 32767) << i;
    }

    // Sound without samples is refused before a file is created, so no empty file stays behind.
    EXPECT_FALSE(WavFile::Write(folder / "none.wav", WavData{}));
    EXPECT_FALSE(Files::Exists(folder / "none.wav"));
    ASSERT_TRUE(Files::WriteText(folder / "text.wav", "hello"));
    // The status tests false on failure and carries the decoder's reason in its message.
    const FileStatus status = WavFile::Read(folder / "text.wav", back);
    EXPECT_FALSE(status);
    EXPECT_NE(status.message.find("not a RIFF WAVE"), std::string::npos) << status.message;
}

// Clips are assets of an engine, so these tests need the fixture; the ones above work on plain
// data.
class WavClipTest : public KilnTest {};

TEST_F(WavClipTest, ClipsGoToWavAndBack) {
    Ref<AudioClip> clip = WavFile::ToClip(engine(), "beep", WavData{8000, 1, {0.5f, -0.5f, 0.25f}});
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 3);
    // The round trip stays in memory as floats, so the samples must match exactly.
    const WavData back = WavFile::FromClip(*clip);
    EXPECT_EQ(back.frequency, 8000);
    EXPECT_EQ(back.samples, (std::vector<float>{0.5f, -0.5f, 0.25f}));

    // The three refusals come from different steps: no samples to convert, a channel count the
    // clip itself rejects, and a file that cannot be read. Each one gives an empty Ref and an
    // error in the log.
    ExpectLog(LogKind::Error, "holds no sound");
    EXPECT_FALSE(WavFile::ToClip(engine(), "silence", WavData{8000, 1, {}}));
    ExpectLog(LogKind::Error, "cannot create");
    EXPECT_FALSE(WavFile::ToClip(engine(), "surround", WavData{8000, 4, {0, 0, 0, 0}}));
    ExpectLog(LogKind::Error, "cannot load");
    EXPECT_FALSE(WavFile::LoadClip(engine(), "/nonexistent/sound.wav"));
}

}  // namespace
}  // namespace kiln::testing
