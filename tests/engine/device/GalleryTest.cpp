/*
 * Saves small pictures through the gallery service into a temporary folder and checks the files,
 * their names and the reports. A save is started, frames are run until its callback arrives, and
 * the result is then read back from disk. The cases cover name templates, collisions, both image
 * formats, refused input, permission answers and shutdown. One case records the file operations of
 * a good save and then breaks each of them in turn.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/Gallery.h"
#include "engine/io/Files.h"
#include "tests/support/FaultLayer.h"
#include "tests/support/KilnTest.h"
#include "tests/support/TempFolder.h"

namespace kiln::testing {
namespace {

// 2 x 3 pixels, rows bottom first: the bottom row red, the middle green, the top blue.
GalleryImage Stripes() {
    // The row index picks the one channel set to 255, which gives 2 * 3 * 4 = 24 bytes; distinct
    // colours make a vertically flipped picture detectable.
    GalleryImage image{2, 3, {}};
    for (const std::uint8_t row : {0, 1, 2}) {
        for (int x = 0; x < 2; ++x) {
            image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(row == 0 ? 255 : 0),
                                                 static_cast<std::uint8_t>(row == 1 ? 255 : 0),
                                                 static_cast<std::uint8_t>(row == 2 ? 255 : 0), 255});
        }
    }
    return image;
}

struct Outcome {
    int calls = 0;
    bool success = false;
    std::string path;
    std::thread::id thread;
};

class GalleryTest : public KilnTest {
protected:
    // The folder must be declared before the gallery reference, because members are initialised in
    // declaration order and this initialiser already uses the folder's path.
    GalleryTest()
        : gallery(engine().Install(std::make_unique<Gallery>(engine(), folder.path() / "Gallery"))) {}

    // Runs one save to its end and returns what the callback reported. It serves accepted and
    // refused saves alike, since both must answer once and on a later frame.
    Outcome Save(GalleryImage image, const std::string& album, const std::string& name) {
        Outcome outcome;
        // The callback writes into a local variable by reference, so this function has to keep
        // running frames until the answer has come.
        gallery.SaveImage(std::move(image), album, name, [&](bool success, const std::string& path) {
            ++outcome.calls;
            outcome.success = success;
            outcome.path = path;
            outcome.thread = std::this_thread::get_id();
        });
        EXPECT_EQ(outcome.calls, 0) << "never within the call";
        // Up to 1000 rounds of a frame and a 2 ms pause give the save at least two seconds of real
        // time; the loop ends as soon as the callback has run.
        for (int i = 0; i < 1000 && outcome.calls == 0; ++i) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Two more frames after the first answer would expose a callback that is delivered twice.
        RunFrames(2);
        EXPECT_EQ(outcome.calls, 1) << "exactly once";
        return outcome;
    }

    TempFolder folder;
    Gallery& gallery;
};

TEST_F(GalleryTest, APictureIsSavedInItsAlbumUnderTheFilledTemplate) {
    const Outcome outcome = Save(Stripes(), "Photos", "photo_{0}.png");
    ASSERT_TRUE(outcome.success);
    // The {0} in the requested name is replaced by the date and time, here 20260101_120000, and
    // the album becomes a folder under the gallery root.
    EXPECT_EQ(outcome.path, (folder / "Gallery/Photos/photo_20260101_120000.png").string());
    EXPECT_EQ(outcome.thread, std::this_thread::get_id()) << "reported on the main thread";

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(Files::ReadBytes(outcome.path, bytes, 1 << 30));
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, so the offsets below can
    // count on 4 bytes per pixel.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 3);
    EXPECT_EQ(pixels[2], 255) << "a PNG's first row is the top one: blue";
    // Width 2 times 4 bytes times row 2 is byte 16, the red channel of the last row's first pixel.
    EXPECT_EQ(pixels[2 * 4 * 2], 255) << "its last row is the bottom one: red";
    stbi_image_free(pixels);

    std::vector<std::string> names;
    ASSERT_TRUE(Files::ListFolder(folder / "Gallery/Photos", names));
    EXPECT_EQ(names, std::vector<std::string>{"photo_20260101_120000.png"}) << "no temporary file is left";
}

TEST_F(GalleryTest, AnExistingFileIsNeverOverwritten) {
    ASSERT_TRUE(Files::CreateFolder(folder / "Gallery/Album"));
    ASSERT_TRUE(Files::WriteText(folder / "Gallery/Album/shot.png", "the player's old picture"));
    const Outcome first = Save(Stripes(), "Album", "shot.png");
    const Outcome second = Save(Stripes(), "Album", "shot.png");
    // The number goes before the extension and counts up past names already taken, so the second
    // save finds shot.png and shot_1.png in use and becomes shot_2.png.
    EXPECT_EQ(first.path, (folder / "Gallery/Album/shot_1.png").string());
    EXPECT_EQ(second.path, (folder / "Gallery/Album/shot_2.png").string());
    std::string old;
    ASSERT_TRUE(Files::ReadText(folder / "Gallery/Album/shot.png", old, 1 << 30));
    EXPECT_EQ(old, "the player's old picture");
}

// Every step of a picture's write (its temporary's create, write, flush and close, each name tried, the
// folder's sync) is made to fail, or to stop as if the game died there. After each, the player's old
// picture is untouched and the new one is whole under a numbered name or absent.
TEST_F(GalleryTest, AWriteThatFailsOrStopsAtAnyStepNeverHarmsAPicture) {
    const std::filesystem::path album = folder / "Gallery/Album";
    ASSERT_TRUE(Files::CreateFolder(album));
    ASSERT_TRUE(Files::WriteText(album / "shot.png", "the player's old picture"));
    auto layer = std::make_shared<FaultLayer>();
    gallery.SetFileLayer(layer);
    // This undisturbed save gives the test both the reference bytes of a whole picture and the
    // list of steps to break.
    ASSERT_TRUE(Save(Stripes(), "Album", "shot.png").success);
    std::vector<std::uint8_t> picture;
    ASSERT_TRUE(Files::ReadBytes(album / "shot_1.png", picture, 1 << 30));
    // The log is copied because later saves go through the same layer while the loop still walks
    // these steps.
    const std::vector<std::string> steps = layer->log();
    ASSERT_EQ(steps.size(), 7u) << "create, write, flush, close, two names tried, sync";
    // Steps 4 and 5 are the two names: shot.png is tried and found taken, then shot_1.png
    // succeeds. The operation must refuse an existing target, or the old picture would be
    // replaced.
    EXPECT_EQ(steps[4].rfind("rename-new ", 0), 0u) << steps[4];
    for (FaultLayer::Mode mode : {FaultLayer::Mode::FailOne, FaultLayer::Mode::StopAll}) {
        for (std::size_t step = 0; step < steps.size(); ++step) {
            SCOPED_TRACE(steps[step] + (mode == FaultLayer::Mode::StopAll ? " (stopped)" : " (failed)"));
            // With shot_1.png gone, each round meets the same folder as the recorded save, so the
            // step numbers still fit.
            std::filesystem::remove(album / "shot_1.png");
            layer->Arm(mode, static_cast<int>(step));
            // Even a failure in the last step, the folder's sync, is reported as no success
            // although the picture may already stand under its final name.
            EXPECT_FALSE(Save(Stripes(), "Album", "shot.png").success);
            std::string old;
            ASSERT_TRUE(Files::ReadText(album / "shot.png", old, 1 << 30));
            EXPECT_EQ(old, "the player's old picture");
            std::vector<std::uint8_t> saved;
            // A picture may be absent after a failed save, but if it is there it must match the
            // reference byte for byte.
            if (Files::Exists(album / "shot_1.png")) {
                ASSERT_TRUE(Files::ReadBytes(album / "shot_1.png", saved, 1 << 30));
                EXPECT_EQ(saved, picture);
            }
            std::vector<std::string> names;
            ASSERT_TRUE(Files::ListFolder(album, names));
            // Finished pictures are taken off the list; a temporary has a further suffix after
            // .png and therefore stays on it.
            std::erase_if(names, [](const std::string& name) { return name.ends_with(".png"); });
            if (mode == FaultLayer::Mode::FailOne) {
                // The streamed message is evaluated only when the check fails, so front() is not
                // called on an empty list.
                EXPECT_TRUE(names.empty()) << "the temporary is removed: " << names.front();
            }
            for (const std::string& name : names) {
                EXPECT_EQ(name.rfind(".shot.png.", 0), 0u)
                    << "a stop leaves only a hidden temporary: " << name;
                // Leftovers of a simulated stop are deleted, or the next round would count them as
                // its own.
                std::filesystem::remove(album / name);
            }
        }
    }
    // The log names the path that was asked for, not the numbered one the save was trying to take.
    EXPECT_TRUE(Logged("Gallery: cannot save " + (album / "shot.png").string()));
}

TEST_F(GalleryTest, AJpegNameStoresAJpeg) {
    const Outcome outcome = Save(Stripes(), "Album", "picture.JPG");
    ASSERT_TRUE(outcome.success);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(Files::ReadBytes(outcome.path, bytes, 1 << 30));
    ASSERT_GE(bytes.size(), 3u);
    // A JPEG stream begins with the bytes FF D8, which shows that the extension chose the encoder
    // and that its upper case did not matter.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
}

TEST_F(GalleryTest, UnsafeNamesAndBrokenImagesAreRefused) {
    struct Case {
        const char* album;
        const char* name;
        GalleryImage image;
        const char* reason;
    };
    // The two broken images are one whose buffer is too short, 3 bytes where 2 x 2 pixels need 16,
    // and one with no pixels at all.
    const std::vector<Case> cases = {
        {"../outside", "photo.png", Stripes(), "path separator"},
        {"..", "photo.png", Stripes(), "\"..\""},
        {"a\\b", "photo.png", Stripes(), "path separator"},
        {"", "photo.png", Stripes(), "empty"},
        {"Album", "../photo.png", Stripes(), "path separator"},
        {"Album", "photo..png", Stripes(), "\"..\""},
        {"Album", "sub/photo_{0}.png", Stripes(), "path separator"},
        {"Album", "bell\a.png", Stripes(), "no file name may hold"},
        {"Album", "photo.gif", Stripes(), "only .png, .jpg and .jpeg"},
        {"Album", "photo.png", GalleryImage{2, 2, {1, 2, 3}}, "refused an image"},
        {"Album", "photo.png", GalleryImage{0, 0, {}}, "refused an image"},
    };
    AllowLog(LogKind::Warning, "Gallery: refused");
    for (const Case& c : cases) {
        const Outcome outcome = Save(c.image, c.album, c.name);
        EXPECT_FALSE(outcome.success) << c.album << " / " << c.name;
        EXPECT_EQ(outcome.path, "") << c.album << " / " << c.name;
        EXPECT_TRUE(Logged(c.reason)) << c.album << " / " << c.name;
    }
    // This is where "../outside" would lead from the gallery root.
    EXPECT_FALSE(Files::Exists(folder / "outside"));
    // The root folder itself is missing, so neither installing the gallery nor a refused save
    // creates it.
    EXPECT_FALSE(Files::Exists(folder / "Gallery")) << "nothing was written anywhere";
}

TEST_F(GalleryTest, ThePermissionIsAnsweredAtTheNextFrame) {
    struct Case {
        const char* setting;
        // An empty script leaves the decision to the setting; a value overrides it, as in the
        // fourth case, where "granted" is answered with Denied.
        std::optional<GalleryPermission> script;
        GalleryPermission answer;
    };
    const Case cases[] = {
        {"granted", std::nullopt, GalleryPermission::Granted},
        {"denied", std::nullopt, GalleryPermission::Denied},
        {"should-ask", std::nullopt, GalleryPermission::ShouldAsk},
        {"granted", GalleryPermission::Denied, GalleryPermission::Denied},
        {"nonsense", std::nullopt, GalleryPermission::ShouldAsk},
    };
    AllowLog(LogKind::Warning, "is not granted, denied or should-ask");
    for (const Case& c : cases) {
        engine().settings().galleryPermission = c.setting;
        gallery.SetScriptAnswer(c.script);
        std::optional<GalleryPermission> answer;
        gallery.RequestPermission([&](GalleryPermission given) { answer = given; });
        // The request itself must not call back; the answer is still empty until a frame has run.
        EXPECT_FALSE(answer);
        RunFrames(1);
        ASSERT_TRUE(answer) << c.setting;
        EXPECT_EQ(*answer, c.answer) << c.setting;
    }
    EXPECT_EQ(ParseGalleryPermission("should-ask"), GalleryPermission::ShouldAsk);
    EXPECT_EQ(GalleryPermissionName(GalleryPermission::Denied), "denied");
}

TEST_F(GalleryTest, ShutdownWaitsForSavesInProgress) {
    bool reported = false;
    gallery.SaveImage(Stripes(), "Album", "late_{0}.png", [&](bool, const std::string&) { reported = true; });
    gallery.Shutdown();
    // Shutdown blocks until the file is written, yet the callback is still delivered by the frame
    // that runs afterwards.
    EXPECT_EQ(gallery.pendingSaves(), 0);
    EXPECT_TRUE(Files::Exists(folder / "Gallery/Album/late_20260101_120000.png"));
    RunFrames(1);
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace kiln::testing
