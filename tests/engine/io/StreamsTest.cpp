/*
 * Tests reading a file by position with ReadStream and writing buffered text with TextWriter, both
 * on real files in a temporary folder. Failures come back as a FileStatus, so the tests check ok()
 * and, in places, the code, the message and the state left behind. The reader must keep its
 * position after a failed read, and the writer must keep text it could not write.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/Files.h"
#include "engine/io/ReadStream.h"
#include "engine/io/TextWriter.h"
#include "tests/support/TempFolder.h"

namespace kiln {
namespace {

// Gives each test its own file of 75 frames of 96 bytes, 7200 bytes in all.
class ReadStreamTest : public ::testing::Test {
protected:
    static constexpr std::size_t kFrame = 96;
    static constexpr int kFrames = 75;

    void SetUp() override {
        std::vector<std::uint8_t> video(kFrame * kFrames);
        for (std::size_t i = 0; i < video.size(); ++i) {
            // Fills each frame with its own index: bytes 0 to 95 hold 0 and the last 96 hold 74. A
            // read that is off by even one byte then mixes two values or runs past the end.
            video[i] = static_cast<std::uint8_t>(i / kFrame);
        }
        ASSERT_TRUE(Files::WriteBytes(path_, video).ok());
    }

    testing::TempFolder folder_;
    // Built from folder_, so it has to be declared after it; members are initialised in order of
    // declaration.
    std::filesystem::path path_ = folder_ / "clip.video";
};

TEST_F(ReadStreamTest, SeeksToAFrameAndReadsIt) {
    ReadStream stream;
    ASSERT_TRUE(stream.Open(path_).ok());
    EXPECT_EQ(stream.size(), kFrame * kFrames);
    std::vector<std::uint8_t> frame(kFrame);
    // Jumps to the last frame, back to the first and then to the middle, so seeking has to work in
    // both directions.
    for (int index : {74, 0, 31}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(stream.Seek(index * kFrame).ok());
        ASSERT_TRUE(stream.Read(frame).ok());
        EXPECT_EQ(frame, std::vector<std::uint8_t>(kFrame, static_cast<std::uint8_t>(index)));
        EXPECT_EQ(stream.position(), (index + 1) * kFrame);
    }
}

// Seeking to 7200, the end, is allowed, but 7201 is not. The cut frame starts at 7152, where only
// 48 of the 96 bytes asked for remain.
TEST_F(ReadStreamTest, ReadingPastTheEndFails) {
    ReadStream stream;
    ASSERT_TRUE(stream.Open(path_).ok());
    std::vector<std::uint8_t> frame(kFrame);
    EXPECT_TRUE(stream.Seek(kFrames * kFrame).ok()) << "the end itself is a place to be";
    EXPECT_FALSE(stream.Read(frame).ok());
    EXPECT_FALSE(stream.Seek(kFrames * kFrame + 1).ok());
    // A frame cut short: the read fails and the position stays where it was.
    ASSERT_TRUE(stream.Seek(kFrames * kFrame - kFrame / 2).ok());
    FileStatus status = stream.Read(frame);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message.find("clip.video"), std::string::npos) << status.message;
    EXPECT_EQ(stream.position(), kFrames * kFrame - kFrame / 2);
}

// A new stream and one whose Open failed both count as closed, and a folder can't be opened as a
// file. Moving hands the open file over: the source reports itself closed while the new owner goes
// on reading.
TEST_F(ReadStreamTest, ClosedOrMissingStreamsFail) {
    ReadStream stream;
    std::vector<std::uint8_t> buffer(4);
    EXPECT_FALSE(stream.Read(buffer).ok());
    EXPECT_FALSE(stream.Seek(0).ok());
    EXPECT_EQ(stream.size(), 0u);
    EXPECT_FALSE(stream.Open(folder_ / "none.video").ok());
    EXPECT_FALSE(stream.Open(folder_.path()).ok());
    EXPECT_FALSE(stream.isOpen());

    ASSERT_TRUE(stream.Open(path_).ok());
    ReadStream moved = std::move(stream);
    EXPECT_FALSE(stream.isOpen());
    EXPECT_TRUE(moved.Read(buffer).ok());
    moved.Close();
    EXPECT_FALSE(moved.Read(buffer).ok());
}

// Creates no file itself, so the writer's Open has to do it.
class TextWriterTest : public ::testing::Test {
protected:
    std::string Read() {
        std::string text;
        Files::ReadText(path_, text, 1 << 30);
        return text;
    }

    testing::TempFolder folder_;
    std::filesystem::path path_ = folder_ / "log.txt";
};

TEST_F(TextWriterTest, TextWaitsForFlushAndHasNoByteOrderMark) {
    TextWriter writer;
    ASSERT_TRUE(writer.Open(path_).ok());
    writer.WriteLine("h\xC3\xA9llo");
    writer.Write("world");
    // The file already exists but is empty: Open has created it, while the text is still in the
    // writer's buffer.
    EXPECT_EQ(std::filesystem::file_size(path_), 0u);
    ASSERT_TRUE(writer.Flush().ok());
    EXPECT_EQ(writer.buffered(), 0u);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(Files::ReadBytes(path_, bytes, 1 << 30).ok());
    // Compares raw bytes, so a byte order mark ahead of the "h" would show. Only WriteLine adds a
    // newline.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "h\xC3\xA9llo\nworld");
    writer.Write("!");
    ASSERT_TRUE(writer.Close().ok());
    EXPECT_EQ(Read(), "h\xC3\xA9llo\nworld!");
}

TEST_F(TextWriterTest, OpenTruncatesAndMakesTheFileReadableByOthers) {
    // The unnamed stream is destroyed at the end of this statement, so the old text is on disk
    // before the writer opens the file.
    std::ofstream(path_) << "an older and longer text";
    // A umask of 077 strips the rights of group and others from files created under it, turning
    // 0644 into 0600. It applies to the whole process, so it is restored before the first
    // assertion that could leave the test.
    mode_t previous = ::umask(077);
    TextWriter writer;
    FileStatus opened = writer.Open(path_);
    ::umask(previous);
    ASSERT_TRUE(opened.ok());
    writer.Write("new");
    ASSERT_TRUE(writer.Close().ok());
    EXPECT_EQ(Read(), "new");
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// The inner block makes the destructor run before the file is read; there is no call to Flush or
// Close.
TEST_F(TextWriterTest, GoingOutOfScopeFlushes) {
    {
        TextWriter writer;
        ASSERT_TRUE(writer.Open(path_).ok());
        writer.Write("kept");
    }
    EXPECT_EQ(Read(), "kept");
}

TEST_F(TextWriterTest, FailuresAreStatusesNotExceptions) {
    TextWriter writer;
    EXPECT_FALSE(writer.Open(folder_ / "missing" / "log.txt").ok());
    // With no file open the text is discarded instead of buffered, so it can't turn up in a file
    // opened later.
    writer.Write("dropped");
    EXPECT_EQ(writer.buffered(), 0u);
    EXPECT_FALSE(writer.Flush().ok());
    EXPECT_TRUE(writer.Close().ok());

    // A full device: /dev/full takes the open and refuses every write.
    if (std::filesystem::exists("/dev/full")) {
        // Reuses the writer whose first Open failed, so such a failure must not leave it unusable.
        ASSERT_TRUE(writer.Open("/dev/full").ok());
        writer.Write("nowhere to go");
        FileStatus status = writer.Flush();
        EXPECT_FALSE(status.ok());
        // Writes to this device fail with ENOSPC, the system's code for no space left, and the
        // status must pass it on. The 13 below is the length of "nowhere to go".
        EXPECT_EQ(status.code, ENOSPC);
        EXPECT_EQ(writer.buffered(), 13u) << "unwritten text stays for the next try";
    }
}

}  // namespace
}  // namespace kiln
