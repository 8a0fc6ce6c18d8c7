/*
 * Checks that a save either replaces the target whole or leaves the folder as it was. Most cases
 * run AtomicFile over a FaultyFileLayer, which passes calls to the real POSIX layer but fails at
 * one chosen step, then compare the folder's contents and names with what stood there before.
 * Others use the real layer to provoke genuine errors, to save under the first free name, and to
 * rename without replacing. The last tests cover which names count as temporaries.
 */
#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "engine/io/Files.h"
#include "engine/io/PosixFileLayer.h"
#include "tests/support/TempFolder.h"

namespace kiln {
namespace {

enum class Fault { None, Create, Write, ShortWrite, Flush, Close, Rename, RenameAndRemove };

// Labels the rounds of the fault loops, so a failed check says which step was broken. Leaving out
// a default lets the compiler warn when a new Fault has no case here.
const char* FaultName(Fault fault) {
    switch (fault) {
        case Fault::None:
            return "none";
        case Fault::Create:
            return "create";
        case Fault::Write:
            return "write";
        case Fault::ShortWrite:
            return "short write";
        case Fault::Flush:
            return "flush";
        case Fault::Close:
            return "close";
        case Fault::Rename:
            return "rename";
        case Fault::RenameAndRemove:
            return "rename and remove";
    }
    return "?";
}

// The real layer, with one step made to fail as a full disk or a yanked card would.
class FaultyFileLayer final : public FileLayer {
public:
    explicit FaultyFileLayer(Fault fault) : fault_(fault) {}

    FileStatus Create(const std::string& path, int& handle) override {
        // Fails before the real layer is called, so no temporary comes into being for this fault.
        if (fault_ == Fault::Create) {
            return FileStatus::FromErrno(EACCES, "cannot create", path);
        }
        return real_.Create(path, handle);
    }
    FileStatus Write(int handle, std::span<const std::uint8_t> bytes, std::size_t& written) override {
        // Under ShortWrite the first call gets past this test and sets wroteHalf_; the next call
        // lands here. The fault therefore shows up only if the caller comes back with the rest
        // after a partial write.
        if (fault_ == Fault::Write || (fault_ == Fault::ShortWrite && wroteHalf_)) {
            written = 0;
            return FileStatus::FromErrno(ENOSPC, "cannot write", "temporary");
        }
        if (fault_ == Fault::ShortWrite) {
            // Half goes out; the disk fills before the rest.
            wroteHalf_ = true;
            return real_.Write(handle, bytes.first(bytes.size() / 2), written);
        }
        return real_.Write(handle, bytes, written);
    }
    FileStatus Flush(int handle) override {
        if (fault_ == Fault::Flush) {
            return FileStatus::FromErrno(EIO, "cannot flush", "temporary");
        }
        return real_.Flush(handle);
    }
    FileStatus Close(int handle) override {
        // The real handle is closed even when a failure is to be reported, so the faulty rounds
        // don't leak descriptors.
        FileStatus status = real_.Close(handle);
        if (fault_ == Fault::Close) {
            return FileStatus::FromErrno(EIO, "cannot close", "temporary");
        }
        return status;
    }
    FileStatus Rename(const std::string& from, const std::string& to) override {
        if (fault_ == Fault::Rename || fault_ == Fault::RenameAndRemove) {
            return FileStatus::FromErrno(EXDEV, "cannot rename " + from + " to", to);
        }
        return real_.Rename(from, to);
    }
    FileStatus RenameNoReplace(const std::string& from, const std::string& to) override {
        // No Fault affects this call or SyncFolder; Fault::Rename breaks the replacing rename
        // alone.
        return real_.RenameNoReplace(from, to);
    }
    FileStatus SyncFolder(const std::string& folder) override { return real_.SyncFolder(folder); }
    FileStatus Remove(const std::string& path) override {
        // Counted before the fault check, so a cleanup that was tried and failed still counts.
        ++removes_;
        if (fault_ == Fault::RenameAndRemove) {
            return FileStatus::FromErrno(EBUSY, "cannot remove", path);
        }
        return real_.Remove(path);
    }

    int removes() const { return removes_; }

private:
    PosixFileLayer real_;
    Fault fault_;
    // Never reset, so a ShortWrite layer is good for one save; the tests build a new layer for
    // each round.
    bool wroteHalf_ = false;
    int removes_ = 0;
};

// Views the text without copying it, so the text must outlive the span. The fixture's strings and
// the literals passed here do.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A missing file gives an empty string, the same as an empty file, so tests that care about
// existence also look at Names.
std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    EXPECT_TRUE(Files::ListFolder(folder, names).ok());
    return names;
}

class AtomicFileTest : public ::testing::Test {
protected:
    testing::TempFolder folder_;
    // Built from folder_, which must stay declared above it because members are initialised in
    // declaration order.
    std::filesystem::path target_ = folder_ / "save.json";
    // The two texts differ in both letter and length, so a truncated or mixed file equals neither.
    const std::string old_ = std::string(10000, 'o');
    const std::string new_ = std::string(20000, 'n');
};

TEST_F(AtomicFileTest, FailureAtAnyStepLeavesTheOldFileWholeAndNoTemporary) {
    for (Fault fault :
         {Fault::Create, Fault::Write, Fault::ShortWrite, Fault::Flush, Fault::Close, Fault::Rename}) {
        SCOPED_TRACE(FaultName(fault));
        // Puts the old file back at the start of each round, so one fault's outcome can't colour
        // the next.
        ASSERT_TRUE(AtomicFile::Write(target_, old_).ok());
        FaultyFileLayer layer(fault);
        FileStatus status = AtomicFile::Write(target_, Bytes(new_), layer);
        EXPECT_FALSE(status.ok());
        // The faked write, flush and close errors speak only of "temporary", so the target's name
        // has to be added by AtomicFile for the player's message to be useful.
        EXPECT_NE(status.message.find("save.json"), std::string::npos) << status.message;
        EXPECT_EQ(Contents(target_), old_);
        // The target being the sole entry shows that the temporary was cleaned up.
        EXPECT_EQ(Names(folder_.path()), std::vector<std::string>{"save.json"});
    }
}

TEST_F(AtomicFileTest, FailureWithoutAnOldFileCreatesNothing) {
    for (Fault fault : {Fault::Write, Fault::Flush, Fault::Rename}) {
        SCOPED_TRACE(FaultName(fault));
        FaultyFileLayer layer(fault);
        EXPECT_FALSE(AtomicFile::Write(target_, Bytes(new_), layer).ok());
        // With no old file the folder must end up empty, which also leaves it ready for the next
        // round.
        EXPECT_TRUE(Names(folder_.path()).empty());
    }
}

TEST_F(AtomicFileTest, FailedRenameIsAFailedSaveEvenWhenTheCleanupFailsToo) {
    ASSERT_TRUE(AtomicFile::Write(target_, old_).ok());
    FaultyFileLayer layer(Fault::RenameAndRemove);
    FileStatus status = AtomicFile::Write(target_, Bytes(new_), layer);
    EXPECT_FALSE(status.ok());
    // The save reports the rename's error, EXDEV, and not the EBUSY from the cleanup that failed
    // after it. The cause of the failed save must not be masked.
    EXPECT_EQ(status.code, EXDEV);
    // Cleanup is tried once and not repeated. The names in the folder aren't checked here, because
    // the refused removal leaves the temporary behind.
    EXPECT_EQ(layer.removes(), 1);
    EXPECT_EQ(Contents(target_), old_);
}

TEST_F(AtomicFileTest, SuccessReplacesTheFileAndLeavesNoTemporary) {
    ASSERT_TRUE(AtomicFile::Write(target_, old_).ok());
    FaultyFileLayer layer(Fault::None);
    ASSERT_TRUE(AtomicFile::Write(target_, Bytes(new_), layer).ok());
    EXPECT_EQ(Contents(target_), new_);
    // A successful rename takes the temporary's name away by itself, so nothing is left to remove.
    EXPECT_EQ(layer.removes(), 0);
    EXPECT_EQ(Names(folder_.path()), std::vector<std::string>{"save.json"});

    // Empty text is a valid save: it replaces the 20000 bytes with none instead of being refused.
    ASSERT_TRUE(AtomicFile::Write(target_, std::string_view()).ok());
    EXPECT_EQ(Contents(target_), "");
}

TEST_F(AtomicFileTest, RealFailuresAreReported) {
    // A missing parent folder is an error, not something Write creates. The next path ends in a
    // slash and so has no file name to save under.
    EXPECT_FALSE(AtomicFile::Write(folder_ / "missing" / "save.json", "x").ok());
    EXPECT_FALSE(AtomicFile::Write(folder_.path() / "", "x").ok());
    // A folder in the way makes the rename fail, after the temporary was written.
    std::filesystem::create_directory(folder_ / "busy");
    std::filesystem::create_directory(folder_ / "busy" / "inside");
    EXPECT_FALSE(AtomicFile::Write(folder_ / "busy", "x").ok());
    EXPECT_EQ(Names(folder_.path()), std::vector<std::string>{"busy"});
}

TEST_F(AtomicFileTest, ANewFileTakesTheFirstFreeNameAndNeverReplacesOne) {
    ASSERT_TRUE(AtomicFile::Write(target_, old_).ok());
    // Numbers the names from 0: save.json, save-1.json, save-2.json. With a limit of 3, WriteNew
    // may try n from 0 to 2.
    const auto candidate = [this](int n) {
        return folder_ / (n == 0 ? "save.json" : "save-" + std::to_string(n) + ".json");
    };
    PosixFileLayer layer;
    std::filesystem::path saved;
    // save.json is taken by the old text, so n = 0 is passed over and n = 1 wins; saved receives
    // the name chosen.
    ASSERT_TRUE(
        AtomicFile::WriteNew(candidate, 3, Bytes(new_), layer, AtomicFile::Temporary::Hidden, saved).ok());
    EXPECT_EQ(saved, folder_ / "save-1.json");
    EXPECT_EQ(Contents(target_), old_);
    EXPECT_EQ(Contents(saved), new_);
    ASSERT_TRUE(
        AtomicFile::WriteNew(candidate, 3, Bytes("third"), layer, AtomicFile::Temporary::Hidden, saved).ok());
    EXPECT_EQ(saved, folder_ / "save-2.json");

    // All three names are now taken. The save has to fail and leave the files alone, with no
    // temporary among the names checked below.
    FileStatus full =
        AtomicFile::WriteNew(candidate, 3, Bytes("fourth"), layer, AtomicFile::Temporary::Hidden, saved);
    EXPECT_FALSE(full.ok());
    EXPECT_NE(full.message.find("every one of its 3 names is taken"), std::string::npos) << full.message;
    EXPECT_EQ(Names(folder_.path()), (std::vector<std::string>{"save-1.json", "save-2.json", "save.json"}));
    EXPECT_EQ(Contents(folder_ / "save-2.json"), "third");
}

TEST_F(AtomicFileTest, TheNoReplaceRenameRefusesATakenNameAndLeavesBothFiles) {
    ASSERT_TRUE(AtomicFile::Write(target_, old_).ok());
    ASSERT_TRUE(AtomicFile::Write(folder_ / "other", new_).ok());
    PosixFileLayer layer;
    // A plain POSIX rename would replace the target silently; this one must answer EEXIST and
    // leave both files whole.
    FileStatus status = layer.RenameNoReplace((folder_ / "other").string(), target_.string());
    EXPECT_EQ(status.code, EEXIST);
    EXPECT_EQ(Contents(target_), old_);
    EXPECT_EQ(Contents(folder_ / "other"), new_);
    ASSERT_TRUE(layer.RenameNoReplace((folder_ / "other").string(), (folder_ / "free").string()).ok());
    EXPECT_EQ(Names(folder_.path()), (std::vector<std::string>{"free", "save.json"}));
    EXPECT_TRUE(layer.SyncFolder(folder_.path().string()).ok());
    EXPECT_FALSE(layer.SyncFolder((folder_ / "missing").string()).ok());
}

TEST(AtomicFileNames, TemporariesEndInTmp) {
    // Something must stand before the suffix, so a bare ".tmp" doesn't count, and case matters.
    EXPECT_TRUE(AtomicFile::IsTemporaryName("save.json.123-4.tmp"));
    EXPECT_TRUE(AtomicFile::IsTemporaryName("abc.photo.tmp"));
    EXPECT_FALSE(AtomicFile::IsTemporaryName(".tmp"));
    EXPECT_FALSE(AtomicFile::IsTemporaryName("save.json"));
    EXPECT_FALSE(AtomicFile::IsTemporaryName("notes.TMP"));
}

// The accepted shape is the file's name, a dot, digits, a dash, digits and ".tmp", with nothing
// before, between or after. A looser match could claim files that belong to another name, such as
// "xsave.json.1-2.tmp".
TEST(AtomicFileNames, AUniqueTemporaryOfANameIsExactlyThatNameWithTwoNumbers) {
    struct Case {
        const char* file;
        bool of;
    };
    const Case cases[] = {
        {"save.json.123-4.tmp", true},  {"save.json.0-0.tmp", true},   {"save.json.123-4.tmp.tmp", false},
        {"save.json.123.tmp", false},   {"save.json.-4.tmp", false},   {"save.json.123-.tmp", false},
        {"save.json.12a-4.tmp", false}, {"save.json.tmp", false},      {"xsave.json.1-2.tmp", false},
        {"save.jsonx.1-2.tmp", false},  {".save.json.1-2.tmp", false}, {"save.json.1-2-3.tmp", false},
        {"save.json.1-2.TMP", false},   {"save.json", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AtomicFile::IsTemporaryOf(c.file, "save.json"), c.of) << c.file;
    }
}

}  // namespace
}  // namespace kiln
