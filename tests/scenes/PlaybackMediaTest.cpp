/*
 * Drives the photo and video evidence screens through the phone's menu and checks which picture
 * they show, how fast the video steps and which assets stay alive afterwards. Each test writes
 * media with AddPhoto or AddVideo, opens a screen by id and then advances the engine frame by
 * frame. Every video frame is filled with one marker word, so reading the first pixel of the
 * texture tells which frame it holds. The expected timings count from the frame that Open itself
 * runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "tests/scenes/PlaybackTest.h"

namespace wispdeck::testing {
namespace {

// The photo and video screens' pictures, the video's pacing and what the screens leave behind. Frames
// take a tenth of a second, so a video step (0.2 s) is due every second frame.
class PlaybackMedia : public PlaybackTest {
protected:
    static constexpr float kFrame = 0.1f;
    void Run(int count) { Frames(count, kFrame); }
    static glm::vec3 ScaleOf(const kiln::Ref<kiln::ui::Image>& image) {
        return image->transform().localScale();
    }
    static bool ShowsPlaceholder(const kiln::Ref<kiln::ui::Image>& image) {
        return image->sprite() == MediaStore::PlaceholderSprite();
    }
    // The RGB565 word of the video screen's first pixel.
    std::uint16_t ShownWord() {
        // Zero stands for no video picture: either there is no texture or the image shows another
        // sprite, such as the placeholder. It can't be mistaken for a video frame, since Marker(0)
        // is already 0x0841 and the small multiples of it used here are not zero.
        const kiln::Texture2D* texture = videoScreen()._tex.get();
        if (texture == nullptr || videoScreen().myImage->sprite() != videoScreen()._sprite) {
            return 0;
        }
        // The low byte comes first, the order in which Frames565 writes each word: for frame 1 the
        // bytes 0x82 and 0x10 give 0x1082.
        const auto bytes = texture->GetRawTextureData();
        return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
    }
    void RemoveFile(const std::string& id, std::string_view ext) {
        // A failed assertion returns from this helper alone, and the calling test goes on.
        ASSERT_TRUE(kiln::Files::Delete(*MediaStore::PathFor(id, ext)));
    }
    // Frames until the shown frame changes; how many ran.
    int FramesToNextStep(int limit = 100) {
        // A jump back to frame 0 counts as a change too, so the rewind at the end of a video is
        // measured in the same way. A result of -1 means the frame held still for the whole limit,
        // which is how the tests show that playback has stopped.
        const int from = videoScreen().currentFrame;
        for (int n = 1; n <= limit; ++n) {
            Run(1);
            if (videoScreen().currentFrame != from) {
                return n;
            }
        }
        return -1;
    }
    // Both counts cover the whole engine, so they are compared with an earlier count and not with
    // zero.
    std::size_t Textures() { return engine().LiveAssetCount("Texture2D"); }
    std::size_t Sprites() { return engine().LiveAssetCount("Sprite"); }
};

TEST_F(PlaybackMedia, APhotoShowsAtItsAspectAndAMissingOneAsThePlaceholder) {
    struct Case {
        int width;
        int height;
        bool fileKept;
        glm::vec3 scale;
    };
    // The longer side keeps scale 1 and the other shrinks by the ratio: 228 / 512 = 0.4453125. The
    // last row has the size of the first but loses its file, so its scale of 1 x 1 shows that the
    // placeholder does not take on the photo's aspect.
    const Case cases[] = {
        {228, 512, true, {0.4453125f, 1, 0}},
        {512, 228, true, {1, 0.4453125f, 0}},
        {64, 64, true, {1, 1, 0}},
        {228, 512, false, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) +
                     (c.fileKept ? "" : ", no file"));
        const std::string id = AddPhoto(c.width, c.height);
        if (!c.fileKept) {
            RemoveFile(id, MediaStore::PhotoExt);
        }
        Open("playbackphoto", photoScreen(), id);
        const PhotoMediaPlayback& screen = photoScreen();
        EXPECT_EQ(ScaleOf(screen.myImage), c.scale);
        if (c.fileKept) {
            ASSERT_TRUE(screen._tex);
            EXPECT_EQ(screen._tex->width(), c.width);
            EXPECT_EQ(screen._tex->height(), c.height);
            ASSERT_TRUE(screen._sprite);
            EXPECT_EQ(screen.myImage->sprite(), screen._sprite);
            EXPECT_EQ(screen._sprite->rect().width, static_cast<float>(c.width));
            EXPECT_EQ(screen._sprite->rect().height, static_cast<float>(c.height));
        } else {
            EXPECT_TRUE(ShowsPlaceholder(screen.myImage));
            EXPECT_FALSE(screen._tex);
        }
        Hide();
        EXPECT_FALSE(screen._tex) << "hidden, the screen frees its picture";
        EXPECT_FALSE(screen._sprite);
    }
}

TEST_F(PlaybackMedia, AVideoShowsFrameZeroThenStepsAFifthOfASecondApartAndStopsAfterTheLastFrame) {
    const std::string id = AddVideo(8, 8, EvidenceCapture::kVideoFrames);
    Open("playbackvideo", videoScreen(), id);
    const VideoMediaPlayback& screen = videoScreen();
    EXPECT_TRUE(screen.isPlaying);
    EXPECT_EQ(screen.currentFrame, 0);
    EXPECT_EQ(ShownWord(), Marker(0));
    EXPECT_EQ(ScaleOf(screen.myImage), glm::vec3(1, 1, 0));
    // Kept to compare identity at the end: every frame must go into this same texture, and the
    // asset count must not move either.
    const kiln::Ref<kiln::Texture2D> texture = screen._tex;
    const std::size_t textures = Textures();
    // The first step is due at once; step k is due 0.2 s x (k - 1) after the opening, 2 (k - 1) frames.
    int sinceOpening = FramesToNextStep();
    // Steps 1 and 2 fall only one frame apart: the first is due at 0 s but comes in the next
    // frame, the second is due at 0.2 s, two frames in.
    EXPECT_EQ(sinceOpening, 1);
    EXPECT_EQ(ShownWord(), Marker(1));
    for (int frame = 2; frame < screen.TotalFrames(); ++frame) {
        // Adding up the waits checks each step against the opening and not just against the step
        // before, so a small drift can't build up unseen. For frame 5 the sum must be 2 x 4 = 8.
        sinceOpening += FramesToNextStep();
        ASSERT_EQ(sinceOpening, 2 * (frame - 1)) << "to frame " << frame;
        ASSERT_EQ(screen.currentFrame, frame);
        ASSERT_EQ(ShownWord(), Marker(frame));
        ASSERT_EQ(screen.controlButton->sprite(), screen.stopSprite);
    }
    // The last frame stays up for a full interval as well, and then the rewind takes the place of
    // a further step.
    EXPECT_EQ(FramesToNextStep(), 2);
    EXPECT_EQ(screen.currentFrame, 0);
    EXPECT_EQ(ShownWord(), Marker(0));
    EXPECT_FALSE(screen.isPlaying);
    EXPECT_EQ(FramesToNextStep(30), -1) << "stopped";
    EXPECT_EQ(screen.controlButton->sprite(), screen.playSprite);
    EXPECT_EQ(screen._tex, texture) << "one texture for every frame";
    EXPECT_EQ(Textures(), textures);
}

TEST_F(PlaybackMedia, ALateVideoStepsOncePerFrameUntilItHasCaughtUp) {
    const std::string id = AddVideo(8, 8, EvidenceCapture::kVideoFrames);
    Open("playbackvideo", videoScreen(), id);
    Run(1);
    ASSERT_EQ(videoScreen().currentFrame, 1);
    // The device clock jumps 0.6 s in one frame: three steps are owed.
    Frames(1, 0.6f);
    // The clock is now 0.7 s past the opening, so the steps due at 0.2, 0.4 and 0.6 s are owed,
    // yet one frame takes one step. The 1 ms frames that follow make up the other two while the
    // clock barely moves. Step 5 is due at 0.8 s, so the last of them changes nothing.
    EXPECT_EQ(videoScreen().currentFrame, 2);
    Frames(1, 0.001f);
    EXPECT_EQ(videoScreen().currentFrame, 3);
    Frames(1, 0.001f);
    EXPECT_EQ(videoScreen().currentFrame, 4);
    Frames(1, 0.001f);
    EXPECT_EQ(videoScreen().currentFrame, 4) << "caught up";
    EXPECT_EQ(ShownWord(), Marker(4));
}

TEST_F(PlaybackMedia, TheControlStopsAndRewindsThenPlaysFromTheStart) {
    const std::string id = AddVideo(8, 8, EvidenceCapture::kVideoFrames);
    Open("playbackvideo", videoScreen(), id);
    Run(6);
    const VideoMediaPlayback& screen = videoScreen();
    // Playback must have left frame 0, or the rewind below would prove nothing. Six frames reach
    // frame 4, due at 0.6 s.
    ASSERT_GE(screen.currentFrame, 2);
    Press(videoScreen(), "control");
    EXPECT_FALSE(screen.isPlaying);
    EXPECT_EQ(screen.currentFrame, 0);
    EXPECT_EQ(ShownWord(), Marker(0));
    EXPECT_EQ(screen.controlButton->sprite(), screen.playSprite);
    EXPECT_EQ(FramesToNextStep(30), -1);
    Press(videoScreen(), "control");
    EXPECT_TRUE(screen.isPlaying);
    EXPECT_EQ(screen.controlButton->sprite(), screen.stopSprite);
    // The press's frame shows frame 0, and the next frame steps.
    EXPECT_EQ(screen.currentFrame, 0);
    Run(1);
    EXPECT_EQ(screen.currentFrame, 1);
    EXPECT_EQ(ShownWord(), Marker(1));
}

TEST_F(PlaybackMedia, AFrameThatCannotBeReadStopsThePlaybackOnThePlaceholder) {
    // Cut short after ten frames: frame 10 fails.
    const std::string shortId = AddVideo(8, 8, 10);
    Open("playbackvideo", videoScreen(), shortId);
    const VideoMediaPlayback& screen = videoScreen();
    // Frame 10 is due 2 x 9 frames after the opening.
    Run(2 * 9 - 1);
    // Ten frames are numbered 0 to 9, so frame 9 is the last that can be shown. It came at 2 x 8 =
    // 16 frames and still stands at 17.
    ASSERT_EQ(screen.currentFrame, 9);
    ASSERT_EQ(ShownWord(), Marker(9));
    Run(1);
    EXPECT_EQ(screen.currentFrame, 10) << "stopped at the failing frame";
    EXPECT_FALSE(screen.isPlaying);
    EXPECT_TRUE(screen._mediaMissing);
    EXPECT_TRUE(ShowsPlaceholder(screen.myImage));
    EXPECT_EQ(ScaleOf(screen.myImage), glm::vec3(1, 1, 0));
    EXPECT_EQ(FramesToNextStep(30), -1);
    Hide();

    // Without its file the video never starts.
    const std::string goneId = AddVideo(16, 8, EvidenceCapture::kVideoFrames);
    // The 16 x 8 size matters: its own scale would be 1 x 0.5, so the placeholder's 1 x 1 can be
    // told apart from it.
    RemoveFile(goneId, MediaStore::VideoExt);
    Open("playbackvideo", videoScreen(), goneId);
    EXPECT_FALSE(screen.isPlaying);
    EXPECT_TRUE(ShowsPlaceholder(screen.myImage));
    EXPECT_EQ(ScaleOf(screen.myImage), glm::vec3(1, 1, 0));
    // The file back, the control plays it again, at the frame's aspect.
    Hide();
    // The media is written under the same id, so the desk item is unchanged and only the file
    // makes the difference.
    ASSERT_TRUE(MediaStore::SaveVideo(goneId, Frames565(16, 8, EvidenceCapture::kVideoFrames)));
    Open("playbackvideo", videoScreen(), goneId);
    EXPECT_TRUE(screen.isPlaying);
    EXPECT_EQ(ScaleOf(screen.myImage), glm::vec3(1, 0.5f, 0));
}

TEST_F(PlaybackMedia, OpeningAndClosingTheScreensLeavesNoTextureOrSpriteBehind) {
    const std::string photo = AddPhoto(228, 512);
    const std::string video = AddVideo(56, 128, EvidenceCapture::kVideoFrames);
    const std::string missing = AddVideo(8, 8, 3);
    struct Visit {
        const char* menu;
        MediaPlaybackBase* screen;
        std::string id;
        int frames;  // shown for
    };
    // The cut video fails at frame 3, due 2 x 2 = 4 frames after the opening, so a stay of 8
    // frames leaves time on the placeholder before the close.
    const std::vector<Visit> visits = {
        {"playbackphoto", &photoScreen(), photo, 2},
        {"playbackvideo", &videoScreen(), video, 5},
        // Past its third and last frame onto the placeholder.
        {"playbackvideo", &videoScreen(), missing, 8},
    };
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.id);
        Open(visit.menu, *visit.screen, visit.id, "default");
        Run(visit.frames);
        Press(*visit.screen, "close");
        // Had the close button been missed, the counts below would be taken with the screen still
        // open.
        ASSERT_NE(phone().currentMenu, visit.menu);
        // Counting after one full visit means that anything created on first use and then kept is
        // already included.
        const std::size_t textures = Textures();
        const std::size_t sprites = Sprites();
        for (int i = 0; i < 6; ++i) {
            Open(visit.menu, *visit.screen, visit.id, "default");
            // Each round stays one frame longer, so the close falls at different points of the
            // playback: the full video is closed after 5 to 10 frames. One texture lost per visit
            // would raise the count by six.
            Run(visit.frames + i);
            Press(*visit.screen, "close");
        }
        EXPECT_EQ(Textures(), textures);
        EXPECT_EQ(Sprites(), sprites);
    }
}

}  // namespace
}  // namespace wispdeck::testing
