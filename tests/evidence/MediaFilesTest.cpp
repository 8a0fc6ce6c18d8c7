/*
 * Exercises the media store against real files in a temporary folder, from the bytes on disk up to
 * textures and the placeholder sprite. Most tests either build an Evidence through its capturing
 * constructor, which writes the file, or fill in a bare record and place a file by hand with Put;
 * the load is then compared with the exact bytes. A record's media can sit in its own vector or in
 * a file named by its id plus an extension, and both routes are covered. Failures are provoked
 * through a FaultLayer put under the store, and some tests also look for the logged message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "evidence/Evidence.h"
#include "evidence/MediaStore.h"
#include "tests/evidence/MediaTest.h"
#include "tests/support/FaultLayer.h"

namespace wispdeck {
namespace {

using kiln::testing::FaultLayer;
using testing::Bytes;

// Googletest builds a new fixture object for each test, so files written by one test are not seen
// by the next.
class MediaFiles : public testing::MediaTest {};

// 75 frames of 4 x 2 pixels, each byte telling its frame and place.
constexpr int kFrameBytes = 4 * 2 * 2;
// Byte i gets 3 * frame + place in frame, so frame 74 starts at 222 and ends at 237. The largest
// value still fits in a byte, and neighbouring frames differ at each place, so a read that is off
// by one frame cannot compare equal.
Bytes SeventyFiveFrames() {
    Bytes frames(75 * kFrameBytes);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i] = static_cast<std::uint8_t>(i / kFrameBytes * 3 + i % kFrameBytes);
    }
    return frames;
}

// Cuts out frame k as the half-open range from k * 16 to (k + 1) * 16; k must lie in 0 to 74, as
// nothing here checks it.
Bytes Frame(const Bytes& frames, int k) {
    return Bytes(frames.begin() + k * kFrameBytes, frames.begin() + (k + 1) * kFrameBytes);
}

TEST_F(MediaFiles, APhotoFileIsItsRgb565WordsLittleEndianWithTheBottomRowFirst) {
    // Bottom row red, green; top row blue, white.
    const Bytes pixels{0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF};
    // The constructor itself writes the file, so the assertions below need no separate save call.
    Evidence photo(2, 2, pixels, {}, {}, "photo", {}, {});
    EXPECT_TRUE(photo.photo.empty()) << "the photo lives in its file only";
    EXPECT_EQ(ListMedia(), (std::vector<std::string>{photo.id + ".photo"}));
    // Red is the word 0xF800 and is stored as 00 F8, low byte first. The file has no header: its 8
    // bytes are the 2 x 2 x 2 bytes of pixels and nothing else.
    EXPECT_EQ(FileBytes(MediaPath(photo.id + ".photo")), pixels);
    EXPECT_EQ(MediaStore::LoadPhotoBytes(&photo), pixels);

    kiln::Ref<kiln::Texture2D> texture = MediaStore::LoadPhotoTexture(&photo);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->format(), kiln::TextureFormat::RGB565);
    EXPECT_FALSE(texture->isReadable());
    const kiln::PixelBuffer& texels = texture->texels();
    // Row 0 of the texels is the bottom row, so the file's first word lands at (0, 0) with no flip
    // on the way. Full 5 and 6 bit channels must widen to 255, not to 248 or 252.
    EXPECT_EQ(texels.at(0, 0), kiln::PackRgba8(255, 0, 0, 255));
    EXPECT_EQ(texels.at(1, 0), kiln::PackRgba8(0, 255, 0, 255));
    EXPECT_EQ(texels.at(0, 1), kiln::PackRgba8(0, 0, 255, 255));
    EXPECT_EQ(texels.at(1, 1), kiln::PackRgba8(255, 255, 255, 255));
    // The caller owns the loaded texture and has to destroy it; the count of zero shows that the
    // load left no second texture behind.
    engine().Destroy(*texture);
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), 0u);
}

TEST_F(MediaFiles, AVideoFrameIsReadBySeekingIntoAReusedBuffer) {
    const Bytes frames = SeventyFiveFrames();
    Evidence video(4, 2, {}, frames, {}, "video", {}, {});
    EXPECT_EQ(FileBytes(MediaPath(video.id + ".video")), frames);
    std::vector<std::uint8_t> buffer;
    ASSERT_TRUE(MediaStore::TryLoadVideoFrame(&video, 74, buffer));
    EXPECT_EQ(buffer, Frame(frames, 74));
    // Remembers the address of the vector's memory, so that the next load can be shown to refill
    // it without allocating again.
    const std::uint8_t* storage = buffer.data();
    ASSERT_TRUE(MediaStore::TryLoadVideoFrame(&video, 1, buffer));
    EXPECT_EQ(buffer, Frame(frames, 1));
    EXPECT_EQ(buffer.data(), storage) << "a buffer of the right size is reused";
    // Frames run from 0 to 74. Frame 75 would start at byte 1200, exactly the file's end, and must
    // fail rather than give an empty or partial frame.
    EXPECT_FALSE(MediaStore::TryLoadVideoFrame(&video, 75, buffer));
    EXPECT_FALSE(MediaStore::TryLoadVideoFrame(&video, -1, buffer));
    EXPECT_EQ(video.GetVideoFrame(30), Frame(frames, 30));
    EXPECT_EQ(video.GetVideoFrame(75), std::nullopt);

    // Cut short in the last frame.
    std::filesystem::resize_file(MediaPath(video.id + ".video"), frames.size() - 1);
    // With 1199 bytes left, frame 74 needs bytes 1184 to 1199 and lacks the last one. Frame 73
    // ends at 1183 and still loads, so a damaged tail costs only the frames it touches.
    EXPECT_FALSE(MediaStore::TryLoadVideoFrame(&video, 74, buffer));
    EXPECT_TRUE(MediaStore::TryLoadVideoFrame(&video, 73, buffer));
}

TEST_F(MediaFiles, AVideoHeldInTheRecordGivesItsFramesWithoutAFile) {
    Evidence video;
    video.id = kiln::NewGuid();
    video.type = "video";
    video.frameWidth = 4;
    video.frameHeight = 2;
    video.video = SeventyFiveFrames();
    // Starts at the wrong size on purpose: the load has to bring the buffer from 3 bytes to the 16
    // of one frame.
    std::vector<std::uint8_t> buffer(3);
    ASSERT_TRUE(MediaStore::TryLoadVideoFrame(&video, 74, buffer));
    EXPECT_EQ(buffer, Frame(video.video, 74));
    // The upper bound holds for the in-memory route too, where there is no end of file to stop the
    // read.
    EXPECT_FALSE(MediaStore::TryLoadVideoFrame(&video, 75, buffer));
}

TEST_F(MediaFiles, ASoundFileHoldsTheSamplesAsGivenStartingAtRecordingSample44100) {
    constexpr std::size_t kSamples = 61'440;
    constexpr std::size_t kReadOffset = 44'100;
    // The recorder hands over its recording rotated by its read offset; the store adds and removes nothing.
    std::vector<float> stored(kSamples);
    for (std::size_t k = 0; k < kSamples; ++k) {
        // Each sample's value is its index in the unrotated recording, so a misplaced sample names
        // its origin. These whole numbers stay far below 2^24, so a float holds them exactly and
        // equality is a fair test.
        stored[k] = static_cast<float>((k + kReadOffset) % kSamples);
    }
    Evidence sound(-1, -1, {}, {}, stored, "sound", {}, {});
    EXPECT_TRUE(sound.sound.empty());
    const Bytes file = FileBytes(MediaPath(sound.id + ".sound"));
    ASSERT_EQ(file.size(), kSamples * 4);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{0x00, 0x44, 0x2C, 0x47}));  // 44100.0f
    // Puts the four bytes together low byte first by shifting, so the check of the file's byte
    // order does not depend on the byte order of the machine running it.
    auto sample = [&file](std::size_t k) {
        std::uint32_t bits = 0;
        for (std::size_t b = 0; b < 4; ++b) {
            bits |= std::uint32_t{file[k * 4 + b]} << (8 * b);
        }
        return std::bit_cast<float>(bits);
    };
    // The wrap falls at 61440 - 44100 = 17340: the sample before it is the recording's last,
    // 61439, and the file ends with 44099, the one just before the read offset.
    EXPECT_EQ(sample(17'339), 61'439.0f);
    EXPECT_EQ(sample(17'340), 0.0f) << "the file wraps back to the recording's start";
    EXPECT_EQ(sample(kSamples - 1), 44'099.0f);
    EXPECT_EQ(MediaStore::LoadSound(&sound), stored);
}

TEST_F(MediaFiles, ASoundFileOfAFewBytesGivesItsWholeSamplesOnly) {
    Evidence sound;
    sound.id = kiln::NewGuid();
    sound.type = "sound";
    // The first four bytes are 0x3F800000, which is 1.0f; the fifth begins a sample that never
    // ends and is dropped.
    Put(MediaPath(sound.id + ".sound"), {0x00, 0x00, 0x80, 0x3F, 0x42});
    EXPECT_EQ(MediaStore::LoadSound(&sound), (std::vector<float>{1.0f}));
    Put(MediaPath(sound.id + ".sound"), {0x00, 0x00, 0x80});
    // Three bytes hold no whole sample, and the result is nullopt, the same as for a missing file,
    // not an empty vector. Callers need to check for one case only.
    EXPECT_EQ(MediaStore::LoadSound(&sound), std::nullopt);
    std::filesystem::remove(MediaPath(sound.id + ".sound"));
    EXPECT_EQ(MediaStore::LoadSound(&sound), std::nullopt);
    EXPECT_EQ(MediaStore::LoadSound(nullptr), std::nullopt);
}

TEST_F(MediaFiles, SavingAgainReplacesTheFileAndLeavesNoTemporary) {
    const std::string id = kiln::NewGuid();
    Put(MediaPath(id + ".photo.tmp"), {9, 9, 9});  // a write that died half way
    ASSERT_TRUE(MediaStore::SavePhoto(id, Bytes{1, 2, 3, 4}));
    // The second payload is shorter than the first, so bytes 3 and 4 would still show if the file
    // were overwritten in place without being cut.
    ASSERT_TRUE(MediaStore::SavePhoto(id, Bytes{5, 6}));
    EXPECT_EQ(FileBytes(MediaPath(id + ".photo")), (Bytes{5, 6}));
    // The stale temporary planted above is gone as well: the save reuses that name and then
    // renames it away.
    EXPECT_EQ(ListMedia(), (std::vector<std::string>{id + ".photo"}));
    EXPECT_FALSE(MediaStore::SavePhoto(id, Bytes{})) << "nothing to write";
    EXPECT_FALSE(MediaStore::SaveSound(id, std::vector<float>{}));
}

TEST_F(MediaFiles, AWriteThatFailsOrStopsAtAnyStepLeavesAWholeFile) {
    const std::string id = kiln::NewGuid();
    const std::string target = MediaPath(id + ".video").string();
    const Bytes old{1, 2, 3};
    const Bytes next{7, 7, 7, 7};
    auto layer = std::make_shared<FaultLayer>();
    // Has to come before the first save, since the log of that save is what gives the list of
    // steps to break.
    MediaStore::SetFileLayer(layer);
    // The steps of a good write: never a delete of the target.
    ASSERT_TRUE(MediaStore::SaveVideo(id, old));
    const std::vector<std::string> steps = layer->log();
    // Order matters here: the bytes are flushed and the file closed before the rename, so the
    // target name never points at half-written data. The folder sync comes last because it is the
    // rename that it makes lasting.
    ASSERT_EQ(steps, (std::vector<std::string>{"create " + target + ".tmp", "write", "flush", "close",
                                               "rename " + target + ".tmp -> " + target,
                                               "sync " + (folder / "Media").string()}));
    // FailOne breaks a single step and lets the store clean up after it. StopAll makes the steps
    // after it fail too, as if the process had died there, so no clean-up can happen.
    for (FaultLayer::Mode mode : {FaultLayer::Mode::FailOne, FaultLayer::Mode::StopAll}) {
        for (std::size_t step = 0; step < steps.size(); ++step) {
            SCOPED_TRACE(steps[step] + (mode == FaultLayer::Mode::StopAll ? " (stopped)" : " (failed)"));
            layer->Arm(FaultLayer::Mode::Off, -1);
            // Puts the old content back with faults off, so that each round starts from the same
            // whole file whatever the round before left.
            ASSERT_TRUE(MediaStore::SaveVideo(id, old));
            layer->Arm(mode, static_cast<int>(step));
            // Steps count from 0: create, write, flush, close, rename, sync. Only a fault in step
            // 5, the sync, comes after the rename, so the new bytes are already in place although
            // the save reports false. A false result therefore does not prove that the old file is
            // still there.
            const bool renamed = step > 4;
            EXPECT_FALSE(MediaStore::SaveVideo(id, next));
            EXPECT_EQ(FileBytes(target), renamed ? next : old);
            // After a full stop the temporary may still lie in the folder, so the listing is
            // checked only for the single failure.
            if (mode == FaultLayer::Mode::FailOne) {
                EXPECT_EQ(ListMedia(), (std::vector<std::string>{id + ".video"}))
                    << "the temporary is removed";
            }
            // A temporary a stop left behind is replaced by the next write.
            layer->Arm(FaultLayer::Mode::Off, -1);
            ASSERT_TRUE(MediaStore::SaveVideo(id, Bytes{8}));
            EXPECT_EQ(ListMedia(), (std::vector<std::string>{id + ".video"}));
        }
    }
    EXPECT_TRUE(Logged("MediaStore: failed to write " + target + " : "));
}

TEST_F(MediaFiles, ACaptureWhoseFileCannotBeWrittenKeepsItsMediaInTheRecord) {
    auto layer = std::make_shared<FaultLayer>();
    // Stops at step 0, the creation of the temporary, so not a byte reaches the disk.
    layer->Arm(FaultLayer::Mode::StopAll, 0);
    MediaStore::SetFileLayer(layer);
    Evidence photo(1, 1, {0x1F, 0x00}, {}, {}, "photo", {{"emf", 64, 64, 40, 0}}, {});
    Evidence sound(-1, -1, {}, {}, {0.25f}, "sound", {}, {{"behind", 0, 0, 3}});
    // In a good capture this vector is empty. Here it is the only copy of the media, so the
    // constructor must not clear it until the write has succeeded.
    EXPECT_EQ(photo.photo, (Bytes{0x1F, 0x00}));
    EXPECT_EQ(sound.sound, (std::vector<float>{0.25f}));
    // The score is worked out even though the file could not be written.
    EXPECT_FLOAT_EQ(sound.score, 10);
    EXPECT_TRUE(ListMedia().empty());
    // Loads take what the record holds.
    EXPECT_EQ(MediaStore::LoadPhotoBytes(&photo), photo.photo);
    EXPECT_EQ(MediaStore::LoadSound(&sound), sound.sound);
    EXPECT_TRUE(MediaStore::HasMedia(&photo));
}

TEST_F(MediaFiles, AnIdReachesAPathOnlyInGuidForm) {
    // Several entries have the right length of 36 and fail on one character alone: an underscore,
    // a g, a newline, a brace. The entry with a NUL needs its explicit length of 36, since a plain
    // literal would end at the NUL and test just another short id.
    const std::string refused[] = {
        "",
        "../escape",
        "a/b",
        "..\\..\\save",
        "0d6c0a3e-6b4a-4a57-9f39-3f3d1b6a2c1",
        "0d6c0a3e-6b4a-4a57-9f39-3f3d1b6a2c111",
        "{0d6c0a3e-6b4a-4a57-9f39-3f3d1b6a2c}",
        "0d6c0a3e_6b4a_4a57_9f39_3f3d1b6a2c11",
        "0d6c0a3g-6b4a-4a57-9f39-3f3d1b6a2c11",
        "0d6c0a3e-6b4a-4a57-9f39-3f3d1b6a2c1\n",
        std::string("0d6c0a3e-6b4a-4a57-9f39-3f3d1b6a2c1\0", 36),
        "../../../../../../../../tmp/x/0d6c0a3e-6b4a-4a57-9f39-3f3d1b6a2c11",
    };
    for (const std::string& id : refused) {
        SCOPED_TRACE(id);
        EXPECT_EQ(MediaStore::PathFor(id, MediaStore::PhotoExt), std::nullopt);
        EXPECT_FALSE(MediaStore::SavePhoto(id, Bytes{1, 2}));
        EXPECT_FALSE(MediaStore::SaveSound(id, std::vector<float>{1}));
        Evidence evidence;
        // Type and size are filled in validly, so the id is the one thing left that can make the
        // calls below refuse.
        evidence.id = id;
        evidence.type = "photo";
        evidence.frameWidth = 1;
        evidence.frameHeight = 1;
        EXPECT_FALSE(MediaStore::HasMedia(&evidence));
        EXPECT_EQ(MediaStore::LoadPhotoBytes(&evidence), std::nullopt);
        EXPECT_FALSE(MediaStore::LoadPhotoTexture(&evidence));
        // Returns nothing to check; the call must simply cope with an id that gives no path.
        MediaStore::Delete(id);
    }
    EXPECT_TRUE(ListMedia().empty());
    EXPECT_TRUE(Logged("MediaStore: refused the id \"../escape\""));
    EXPECT_TRUE(Logged("2c1\\x0a\""));  // control characters are shown, not printed
    // Hex digits of either case, used as written.
    EXPECT_EQ(MediaStore::PathFor("0D6C0A3E-6B4A-4A57-9f39-3f3d1b6a2c11", MediaStore::VideoExt),
              MediaPath("0D6C0A3E-6B4A-4A57-9f39-3f3d1b6a2c11.video").string());
}

TEST_F(MediaFiles, FrameSizesFromTheSaveAreCheckedBeforeAnythingIsAllocated) {
    // Two bytes a pixel: 56 * 128 * 2 = 14336. The next line sits exactly on the limit of 4096 a
    // side, which is still allowed, while 4097 below is not.
    EXPECT_EQ(MediaStore::FrameBytes(56, 128), 14'336u);
    EXPECT_EQ(MediaStore::FrameBytes(4096, 4096), 33'554'432u);
    // INT_MAX squared would overflow an int, so the sides have to be checked before they are
    // multiplied. The pair of -1 is what sound records carry as their size.
    const int sizes[][2] = {{0, 2}, {2, 0}, {-1, -1}, {4097, 1}, {1, 4097}, {INT_MAX, INT_MAX}, {INT_MIN, 2}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(::testing::Message() << size[0] << " x " << size[1]);
        EXPECT_EQ(MediaStore::FrameBytes(size[0], size[1]), std::nullopt);
        Evidence evidence;
        evidence.id = kiln::NewGuid();
        evidence.frameWidth = size[0];
        evidence.frameHeight = size[1];
        // Media is present in the record, so a refusal below cannot be put down to missing bytes.
        evidence.photo = {1, 2};
        evidence.video = {1, 2};
        std::vector<std::uint8_t> buffer;
        EXPECT_FALSE(MediaStore::TryLoadVideoFrame(&evidence, 0, buffer));
        // The size is refused before the buffer is touched, so a bad record cannot cause a huge
        // allocation.
        EXPECT_TRUE(buffer.empty());
        EXPECT_FALSE(MediaStore::LoadPhotoTexture(&evidence));
    }
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), 0u);
}

TEST_F(MediaFiles, AFileOfTheWrongLengthMakesNoTexture) {
    Evidence photo;
    photo.id = kiln::NewGuid();
    photo.type = "photo";
    photo.frameWidth = 2;
    photo.frameHeight = 2;
    // A 2 x 2 photo needs 8 bytes. One too few and one too many are both refused; a longer file is
    // not trimmed to fit.
    Put(MediaPath(photo.id + ".photo"), Bytes(7, 0xFF));
    EXPECT_FALSE(MediaStore::LoadPhotoTexture(&photo));
    Put(MediaPath(photo.id + ".photo"), Bytes(9, 0xFF));
    EXPECT_FALSE(MediaStore::LoadPhotoTexture(&photo));
    photo.photo = Bytes(6, 0xFF);  // held in the record, just as wrong
    EXPECT_FALSE(MediaStore::LoadPhotoTexture(&photo));
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), 0u);
    // Emptying the record's copy sends the next load back to the file, which now has the right 8
    // bytes.
    photo.photo.clear();
    Put(MediaPath(photo.id + ".photo"), Bytes(8, 0xFF));
    EXPECT_TRUE(MediaStore::LoadPhotoTexture(&photo));
}

TEST_F(MediaFiles, AFileLongerThanAnyMediumIsNotRead) {
    Evidence sound;
    sound.id = kiln::NewGuid();
    sound.type = "sound";
    const auto path = MediaPath(sound.id + ".sound");
    Put(path, {});
    // One byte past the limit, the smallest length that must be refused.
    std::filesystem::resize_file(path, MediaStore::kMaxWholeRead + 1);  // sparse: costs no disk
    EXPECT_EQ(MediaStore::ReadBytes(path.string()), std::nullopt);
    EXPECT_EQ(MediaStore::LoadSound(&sound), std::nullopt);
    EXPECT_TRUE(Logged("MediaStore: failed to read " + path.string() + " : "));
    // An id without a valid path yields nullopt from PathFor, and it can be handed straight on to
    // the read.
    EXPECT_EQ(MediaStore::ReadBytes(std::nullopt), std::nullopt);
    EXPECT_EQ(MediaStore::ReadBytes(MediaPath("missing.photo").string()), std::nullopt);
}

TEST_F(MediaFiles, TheOrphanSweepDeletesTemporariesAndMediaNoKeptIdOwns) {
    const std::string kept = kiln::NewGuid();
    const std::string orphan = kiln::NewGuid();
    // Pairs a file name with whether the first sweep, which keeps one id, should remove it.
    struct File {
        std::string name;
        bool deleted;
    };
    const File files[] = {
        {kept + ".photo", false},
        {kept + ".video", false},
        {kept + ".sound", false},
        {orphan + ".photo", true},
        {orphan + ".sound", true},
        {kept + ".photo.tmp", true},
        {orphan + ".video.tmp", true},
        {kept + ".tmp", true},
        {".photo", true},
        {"notes.txt", false},
        {kept + ".PHOTO", false},
        {orphan + ".PHOTO", false},
        {"README", false},
        {orphan + ".photo.bak", false},
    };
    for (const File& file : files) {
        Put(MediaPath(file.name), {1});
    }
    // The name alone would match an orphaned video, so this shows that the sweep looks at the kind
    // of entry as well. Were it counted, the result below would be 7.
    std::filesystem::create_directory(MediaPath(orphan + ".video"));  // a folder is no file of the sweep
    // Temporaries go even when their id is kept, since they are leftovers of unfinished writes.
    // Extensions match by exact case, so the .PHOTO names stay, as does .bak, because only the
    // last extension counts.
    EXPECT_EQ(MediaStore::DeleteOrphans({kept}), 6);
    for (const File& file : files) {
        EXPECT_EQ(std::filesystem::exists(MediaPath(file.name)), !file.deleted) << file.name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(MediaPath(orphan + ".video")));

    // With nothing kept, every media file goes; other files stay.
    EXPECT_EQ(MediaStore::DeleteOrphans({}), 3);
    std::vector<std::string> left{kept + ".PHOTO", orphan + ".PHOTO", orphan + ".photo.bak", "README",
                                  "notes.txt"};
    // The GUIDs are random, so the order of these names is not known in advance and has to be
    // sorted to match the listing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(ListMedia(), left);
}

TEST_F(MediaFiles, TheSweepGoesOnPastADeleteThatFailsAndFindsNothingWithoutAFolder) {
    // No file has been put yet, so the media folder does not exist; that counts as nothing to
    // delete, not as an error.
    EXPECT_EQ(MediaStore::DeleteOrphans({}), 0);
    Put(MediaPath(kiln::NewGuid() + ".photo"), {1});
    Put(MediaPath(kiln::NewGuid() + ".photo"), {2});
    auto layer = std::make_shared<FaultLayer>();
    layer->Arm(FaultLayer::Mode::FailOne, 0);
    MediaStore::SetFileLayer(layer);
    // The first delete fails and the second succeeds. The result counts actual removals, not
    // attempts, and which file survives depends on the random names, so only the number left is
    // checked.
    EXPECT_EQ(MediaStore::DeleteOrphans({}), 1);
    EXPECT_TRUE(Logged("MediaStore: orphan delete failed : "));
    EXPECT_EQ(ListMedia().size(), 1u);
}

TEST_F(MediaFiles, DeletingARecordsMediaRemovesItsThreeFilesOnly) {
    const std::string id = kiln::NewGuid();
    const std::string other = kiln::NewGuid();
    for (const char* ext : {".photo", ".video", ".sound"}) {
        Put(MediaPath(id + ext), {1});
    }
    // A file of another id, to show that the delete goes by the whole id and not by the extension.
    Put(MediaPath(other + ".photo"), {1});
    MediaStore::Delete(id);
    EXPECT_EQ(ListMedia(), (std::vector<std::string>{other + ".photo"}));
    MediaStore::Delete(id);  // nothing left: nothing happens
    MediaStore::DeleteFile(std::nullopt);
}

TEST_F(MediaFiles, HasMediaLooksAtTheRecordThenAtTheFileOfItsType) {
    // This one has its file on disk and an empty vector, while the next has its samples in the
    // record and no file, so each covers one of the two routes.
    Evidence photo(1, 1, {0x1F, 0x00}, {}, {}, "photo", {}, {});
    Evidence held;
    held.id = kiln::NewGuid();
    held.type = "sound";
    held.sound = {1};
    Evidence missing;
    missing.id = kiln::NewGuid();
    missing.type = "video";
    // Shares the id of a photo that does exist on disk. It is still reported as having no media,
    // since its type selects neither a vector nor an extension.
    Evidence strange = photo;
    strange.type = "any";
    EXPECT_TRUE(MediaStore::HasMedia(&photo));
    EXPECT_TRUE(MediaStore::HasMedia(&held));
    EXPECT_FALSE(MediaStore::HasMedia(&missing));
    EXPECT_FALSE(MediaStore::HasMedia(&strange));
    EXPECT_FALSE(MediaStore::HasMedia(nullptr));
    EXPECT_TRUE(MediaStore::FileExists(MediaStore::PathFor(photo.id, MediaStore::PhotoExt)));
    EXPECT_FALSE(MediaStore::FileExists(std::nullopt));
}

TEST_F(MediaFiles, FitScaleFitsTheAspectIntoTheUnitSquare) {
    // Only the frame size matters to the scale, so these records have no id, type or media.
    auto sized = [](int width, int height) {
        Evidence evidence;
        evidence.frameWidth = width;
        evidence.frameHeight = height;
        return evidence;
    };
    const Evidence tall = sized(228, 512);
    const Evidence wide = sized(512, 228);
    const Evidence square = sized(100, 100);
    const Evidence sound = sized(-1, -1);
    // The longer side becomes 1 and the other shrinks in proportion: 228 / 512 = 0.4453125.
    // Dividing by a power of two is exact in a float, so plain equality works.
    EXPECT_EQ(MediaStore::FitScale(&tall, false), glm::vec2(228.0f / 512.0f, 1));
    EXPECT_EQ(MediaStore::FitScale(&wide, false), glm::vec2(1, 228.0f / 512.0f));
    EXPECT_EQ(MediaStore::FitScale(&square, false), glm::vec2(1, 1));
    // With the flag set the aspect is ignored and the full square is used.
    EXPECT_EQ(MediaStore::FitScale(&tall, true), glm::vec2(1, 1));
    // A size of -1 x -1 has no aspect, and neither has a null record; both fall back to the full
    // square instead of dividing.
    EXPECT_EQ(MediaStore::FitScale(&sound, false), glm::vec2(1, 1));
    EXPECT_EQ(MediaStore::FitScale(nullptr, false), glm::vec2(1, 1));
}

TEST_F(MediaFiles, ATextureIsBuiltOnlyFromExactlyItsBytes) {
    kiln::Ref<kiln::Texture2D> texture =
        MediaStore::BuildTexture(2, 1, kiln::TextureFormat::RGB24, Bytes{255, 0, 0, 0, 0, 255}, false);
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->isReadable());
    EXPECT_EQ(texture->GetPixel(1, 0), kiln::Color::Blue());
    engine().Destroy(*texture);
    EXPECT_FALSE(MediaStore::BuildTexture(2, 1, kiln::TextureFormat::RGB24, Bytes(5), false));
    // Zero bytes do match a width of zero, and 4097 bytes match 4097 Alpha8 pixels, so these two
    // are refused for their sides and not for their length.
    EXPECT_FALSE(MediaStore::BuildTexture(0, 1, kiln::TextureFormat::RGB24, Bytes{}, false));
    EXPECT_FALSE(MediaStore::BuildTexture(4097, 1, kiln::TextureFormat::Alpha8, Bytes(4097), false));
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), 0u);
}

TEST_F(MediaFiles, ThePlaceholderIsMadeOnceAndKeptForTheRun) {
    kiln::Ref<kiln::Texture2D> texture = MediaStore::PlaceholderTexture();
    kiln::Ref<kiln::Sprite> sprite = MediaStore::PlaceholderSprite();
    ASSERT_TRUE(texture);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(texture->name(), "MediaPlaceholder");
    EXPECT_EQ(texture->width(), 128);
    EXPECT_EQ(texture->height(), 128);
    EXPECT_EQ(texture->format(), kiln::TextureFormat::RGBA32);
    EXPECT_EQ(sprite->texture(), kiln::Ref<kiln::Texture>(texture));
    EXPECT_EQ(sprite->rect(), (kiln::Rect{0, 0, 128, 128}));
    EXPECT_EQ(sprite->pivot(), glm::vec2(0.5f, 0.5f));
    // A second request must give the same objects back, as the live counts of one below confirm,
    // so a caller must not destroy what it receives.
    EXPECT_EQ(MediaStore::PlaceholderTexture(), texture);
    EXPECT_EQ(MediaStore::PlaceholderSprite(), sprite);
    EXPECT_EQ(engine().LiveAssetCount("Texture2D"), 1u);
    EXPECT_EQ(engine().LiveAssetCount("Sprite"), 1u);

    // Sends the expected colour through the same 8-bit packing as the texture. A channel such as
    // 0.45 becomes 114.75 out of 255 and cannot come back unchanged, so the raw value would not
    // compare equal.
    auto stored = [](kiln::Color c) { return kiln::UnpackColor(kiln::PackColor(c)); };
    const kiln::Color line = stored({0.45f, 0.45f, 0.5f, 1});
    EXPECT_EQ(texture->GetPixel(0, 0), line);                                // border
    EXPECT_EQ(texture->GetPixel(127, 127), line);                            // border
    EXPECT_EQ(texture->GetPixel(64, 64), line);                              // cross
    // 37 + 90 = 127, which puts this pixel on the falling diagonal of a 128-pixel square.
    EXPECT_EQ(texture->GetPixel(37, 90), line);                              // the other arm of the cross
    // Also on a diagonal, but just past the end of the arm, so the background shows. That
    // background has two shades: (20, 20) is the lighter, (40, 20) and (20, 40) the darker.
    EXPECT_EQ(texture->GetPixel(36, 36), stored({0.15f, 0.15f, 0.18f, 1}));  // outside the cross
    EXPECT_EQ(texture->GetPixel(40, 20), stored({0.1f, 0.1f, 0.12f, 1}));
    EXPECT_EQ(texture->GetPixel(20, 20), stored({0.15f, 0.15f, 0.18f, 1}));
    // PlaceholderPixel returns the colour before any packing, so it is compared with the raw
    // value.
    EXPECT_EQ(MediaStore::PlaceholderPixel(20, 40), (kiln::Color{0.1f, 0.1f, 0.12f, 1}));

    // Destroyed by someone else after all, it is made again.
    engine().Destroy(*sprite);
    kiln::Ref<kiln::Sprite> again = MediaStore::PlaceholderSprite();
    ASSERT_TRUE(again);
    // Only the sprite is rebuilt; it goes on the texture that is still alive.
    EXPECT_EQ(again->texture(), kiln::Ref<kiln::Texture>(texture));
}

TEST_F(MediaFiles, AnUnboundStoreWritesNothingAndRecordsKeepTheirMedia) {
    // Undoes the binding made by the fixture, so the store has no engine and no folder from here
    // on.
    MediaStore::Unbind();
    EXPECT_EQ(MediaStore::Folder(), "");
    Evidence photo(1, 1, {0x1F, 0x00}, {}, {}, "photo", {}, {});
    // With nowhere to write, the capture behaves as it does after a failed write and keeps its
    // bytes.
    EXPECT_EQ(photo.photo, (Bytes{0x1F, 0x00}));
    EXPECT_EQ(MediaStore::DeleteOrphans({}), 0);
    EXPECT_FALSE(MediaStore::PlaceholderTexture());
    // Two bytes are right for one RGB565 pixel, so it is the lack of an engine that makes this
    // fail.
    EXPECT_FALSE(MediaStore::BuildTexture(1, 1, kiln::TextureFormat::RGB565, Bytes{0, 0}, true));
    // Neither the earlier binding nor the calls above may create the folder as a side effect.
    EXPECT_FALSE(std::filesystem::exists(folder / "Media"));
}

}  // namespace
}  // namespace wispdeck
