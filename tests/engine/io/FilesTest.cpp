/*
 * Checks the Files calls against a real temporary folder. Fixture files are mostly written by Put,
 * which goes round Files, so a fault in writing can't hide one in reading. Many cases fill the
 * output with a known value first, since a failed call must report a status and leave the caller's
 * buffer alone. The rest covers size limits, moving, deleting, creating and listing.
 */
#include "engine/io/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>

#include "tests/support/TempFolder.h"

namespace kiln {
namespace {

class FilesTest : public ::testing::Test {
protected:
    // The stream is a temporary, so it is closed and flushed by the end of the statement and the
    // file is ready for the next line. An existing file is overwritten.
    void Put(const std::filesystem::path& path, std::string_view text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    testing::TempFolder folder_;
};

TEST_F(FilesTest, ReadTextDropsOnlyALeadingByteOrderMark) {
    // The same three bytes stand at both ends; the leading mark is dropped and the later one is
    // kept as text.
    Put(folder_ / "bom.txt", "\xEF\xBB\xBFhello \xEF\xBB\xBF");
    Put(folder_ / "plain.txt", "h\xC3\xA9llo");
    std::string text;
    ASSERT_TRUE(Files::ReadText(folder_ / "bom.txt", text, 1 << 30).ok());
    EXPECT_EQ(text, "hello \xEF\xBB\xBF");
    ASSERT_TRUE(Files::ReadText(folder_ / "plain.txt", text, 1 << 30).ok());
    EXPECT_EQ(text, "h\xC3\xA9llo");

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(Files::ReadBytes(folder_ / "bom.txt", bytes, 1 << 30).ok());
    // ReadBytes leaves the mark in: 3 + 6 + 3 = 12 bytes.
    EXPECT_EQ(bytes.size(), 12u);
    EXPECT_EQ(bytes[0], 0xEF);
}

TEST_F(FilesTest, ReadsOfWhatCannotBeReadFailAndKeepTheBuffer) {
    std::string text = "kept";
    FileStatus status = Files::ReadText(folder_ / "missing.json", text, 1 << 30);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.code, ENOENT);
    EXPECT_NE(status.message.find("missing.json"), std::string::npos) << status.message;
    EXPECT_EQ(text, "kept");
    std::vector<std::uint8_t> bytes{1};
    // A folder can't be read as a file, and the one byte already in the buffer must survive the
    // attempt.
    EXPECT_FALSE(Files::ReadBytes(folder_.path(), bytes, 1 << 30).ok());
    EXPECT_EQ(bytes, std::vector<std::uint8_t>{1});
}

TEST_F(FilesTest, ReadsStopAtTheCallersLimit) {
    Put(folder_ / "four", "abcd");
    std::string text = "kept";
    // The limit is inclusive: four bytes pass with a limit of 4 and fail with 3. A file over the
    // limit is refused whole, not cut short.
    ASSERT_TRUE(Files::ReadText(folder_ / "four", text, 4).ok());
    EXPECT_EQ(text, "abcd");
    text = "kept";
    FileStatus status = Files::ReadText(folder_ / "four", text, 3);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.message, (folder_ / "four").string() + " is larger than 3 bytes");
    EXPECT_EQ(text, "kept");
    std::vector<std::uint8_t> bytes;
    // Both readers must word the refusal alike.
    EXPECT_EQ(Files::ReadBytes(folder_ / "four", bytes, 3).message, status.message);
}

// A device that never ends, a pipe nobody writes to and a folder are refused before any read, so none of
// them blocks the caller or fills its memory.
TEST_F(FilesTest, OnlyRegularFilesAreRead) {
    const std::filesystem::path pipe = folder_ / "pipe";
    // Asserted, because without the pipe the loop below would be testing a missing path instead.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::filesystem::path& path : {std::filesystem::path("/dev/zero"), pipe, folder_.path()}) {
        std::string text = "kept";
        FileStatus status = Files::ReadText(path, text, 1 << 30);
        EXPECT_FALSE(status.ok()) << path;
        EXPECT_EQ(status.message, path.string() + " is not a regular file");
        EXPECT_EQ(text, "kept");
    }
}

TEST_F(FilesTest, WholeFilesWriteAndReadBack) {
    std::vector<std::uint8_t> bytes(300000);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Multiplying by 7 and keeping the low byte runs through all 256 values, zero and line
        // ends included; i = 37 gives 259, stored as 3. Any text conversion on the way would show.
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    }
    ASSERT_TRUE(Files::WriteBytes(folder_ / "a.photo", bytes).ok());
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(Files::ReadBytes(folder_ / "a.photo", back, 1 << 30).ok());
    EXPECT_EQ(back, bytes);

    ASSERT_TRUE(Files::WriteText(folder_ / "a.json", "{}").ok());
    // The second write must replace the first, not add to it.
    ASSERT_TRUE(Files::WriteText(folder_ / "a.json", "{\"b\":1}").ok());
    std::string text;
    ASSERT_TRUE(Files::ReadText(folder_ / "a.json", text, 1 << 30).ok());
    EXPECT_EQ(text, "{\"b\":1}");
}

TEST_F(FilesTest, ExistsDeleteAndMove) {
    Put(folder_ / "a", "A");
    Put(folder_ / "b", "B");
    EXPECT_TRUE(Files::Exists(folder_ / "a"));
    EXPECT_TRUE(Files::IsFile(folder_ / "a"));
    EXPECT_TRUE(Files::IsFolder(folder_.path()));
    EXPECT_FALSE(Files::Exists(folder_ / "c"));

    // Moving onto an existing file replaces it, so b now holds A's text. The source is gone
    // afterwards, which is why moving it again fails.
    ASSERT_TRUE(Files::Move(folder_ / "a", folder_ / "b").ok());
    EXPECT_FALSE(Files::Exists(folder_ / "a"));
    std::string text;
    ASSERT_TRUE(Files::ReadText(folder_ / "b", text, 1 << 30).ok());
    EXPECT_EQ(text, "A");
    EXPECT_FALSE(Files::Move(folder_ / "a", folder_ / "c").ok());

    ASSERT_TRUE(Files::Delete(folder_ / "b").ok());
    EXPECT_FALSE(Files::Exists(folder_ / "b"));
    EXPECT_TRUE(Files::Delete(folder_ / "b").ok()) << "nothing to delete is not a failure";

    Put(folder_ / "full.txt", "x");
    // A folder with something in it must be refused, so Delete can't wipe out a whole tree by
    // mistake.
    std::filesystem::create_directory(folder_ / "full");
    Put(folder_ / "full" / "x", "x");
    EXPECT_FALSE(Files::Delete(folder_ / "full").ok());
}

TEST_F(FilesTest, CreateFolderMakesParentsAndAcceptsAnExistingOne) {
    auto deep = folder_ / "Previous Saves" / "a" / "b";
    ASSERT_TRUE(Files::CreateFolder(deep).ok());
    EXPECT_TRUE(Files::IsFolder(deep));
    EXPECT_TRUE(Files::CreateFolder(deep).ok());

    Put(folder_ / "file", "x");
    // Accepting what already exists applies to folders only: a plain file at the path, or in place
    // of a parent, is a failure.
    EXPECT_FALSE(Files::CreateFolder(folder_ / "file").ok());
    EXPECT_FALSE(Files::CreateFolder(folder_ / "file" / "below").ok());
}

TEST_F(FilesTest, ListFolderGivesSortedNamesOfTheChosenKind) {
    Put(folder_ / "b.photo", "");
    Put(folder_ / "a.video", "");
    Put(folder_ / "C.txt", "");
    std::filesystem::create_directory(folder_ / "Media");
    std::vector<std::string> names;
    ASSERT_TRUE(Files::ListFolder(folder_.path(), names).ok());
    // The order is by byte value, so capitals come before small letters: "Media" sorts ahead of
    // "a.video".
    EXPECT_EQ(names, (std::vector<std::string>{"C.txt", "Media", "a.video", "b.photo"}));
    // The same vector is reused, so each listing must replace the names from the last one, not
    // append to them.
    ASSERT_TRUE(Files::ListFolder(folder_.path(), names, FolderListing::Files).ok());
    EXPECT_EQ(names, (std::vector<std::string>{"C.txt", "a.video", "b.photo"}));
    ASSERT_TRUE(Files::ListFolder(folder_.path(), names, FolderListing::Folders).ok());
    EXPECT_EQ(names, std::vector<std::string>{"Media"});

    FileStatus status = Files::ListFolder(folder_ / "none", names);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.code, ENOENT);
    // The failed listing leaves the previous result in place.
    EXPECT_EQ(names, std::vector<std::string>{"Media"});
}

}  // namespace
}  // namespace kiln
