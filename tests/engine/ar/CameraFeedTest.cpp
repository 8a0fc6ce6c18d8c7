/*
 * Checks the simulated phone camera from two sides: the pace and timestamps of the frames it
 * delivers, and the image it draws. The fixture listens on the AR camera's manager and appends the
 * device timestamp of each frame to a list, so a test clears the list, runs engine frames of a
 * chosen length and counts what arrived. The image tests compare sizes and pixels. Each test
 * brings the session to tracking before it measures.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/ar/ArCameraFeed.h"
#include "engine/io/Files.h"
#include "engine/render/PngCodec.h"
#include "tests/engine/ar/ArFixture.h"

namespace kiln::testing {
namespace {

class CameraFeedTest : public ArTest {
protected:
    void SetUp() override {
        camera_ = &MakeArCamera();
        manager_ = camera_->GetComponent<ArCameraManager>();
        ASSERT_NE(manager_, nullptr);
        stamping_ = manager_->frameReceived.AddListener(
            [this](const ArCameraFrameEventArgs& frame) { stamps_.push_back(frame.timestampNs); });
    }

    Camera* camera_ = nullptr;
    ArCameraManager* manager_ = nullptr;
    std::vector<std::int64_t> stamps_;
    // Declared after stamps_, so it is destroyed before the list its listener appends to.
    Connection stamping_;
};

TEST_F(CameraFeedTest, FramesComeThirtyASecondOfDeviceTimeWhateverTheFrameRate) {
    RunUntilTracking();
    // Each pass runs one second of device time: 60, 90, 30 and 20 engine frames. The first three
    // should bring 30 camera frames; at 1/20 s an engine frame outlasts a camera frame and brings
    // only one, so 20 are expected. The 1e-4 margin keeps 1/30 itself in the first group.
    for (float frameTime : {1.0f / 60, 1.0f / 90, 1.0f / 30, 1.0f / 20}) {
        SCOPED_TRACE(frameTime);
        stamps_.clear();
        RunFrames(static_cast<int>(std::lround(1.0f / frameTime)), frameTime);
        // A frame of the run that is longer than a camera frame brings one camera frame.
        const int expected =
            frameTime < 1.0f / 30 + 1e-4f ? 30 : static_cast<int>(std::lround(1.0f / frameTime));
        EXPECT_NEAR(static_cast<int>(stamps_.size()), expected, 1);
        for (std::size_t i = 1; i < stamps_.size(); ++i) {
            ASSERT_GT(stamps_[i], stamps_[i - 1]);
        }
    }
}

TEST_F(CameraFeedTest, AStallStopsFramesForItsLengthOfDeviceTime) {
    RunUntilTracking();
    stamps_.clear();
    session().StallCamera(0.8);
    EXPECT_TRUE(session().cameraStalled());
    // 47 frames of 1/60 s make 0.783 s, just short of the stall; the 48th reaches 0.8 s and must
    // already deliver an image.
    RunFrames(47, 1.0f / 60);
    EXPECT_TRUE(stamps_.empty());
    RunFrames(1, 1.0f / 60);  // 0.8 s after the stall began
    EXPECT_EQ(stamps_.size(), 1u);
    EXPECT_FALSE(session().cameraStalled());

    session().StallCamera();
    RunFrames(120, 1.0f / 60);
    EXPECT_EQ(stamps_.size(), 1u) << "an open-ended stall lasts until resumed";
    session().ResumeCamera();
    // The two seconds missed are not made up: the first engine frame after resuming brings exactly
    // one image.
    RunFrames(1, 1.0f / 60);
    EXPECT_EQ(stamps_.size(), 2u);
}

// Drawn at the size it asked for, an image wider than the largest texture ran past the texture's pixels.
TEST_F(CameraFeedTest, AnImageLargerThanTheLargestTextureIsDrawnAtTheTexturesSize) {
    RunUntilTracking();
    ArCameraFeed feed(engine(), session().room());
    ExpectLog(LogKind::Error, "RenderTexture: size 40000 x 3 is outside 1 to 16384; clamped");
    feed.Render(session().camera(), 40000, 3);
    const Ref<RenderTexture> first = feed.texture();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 16384);
    EXPECT_EQ(first->height(), 3);
    // The repeated request must be recognised although 40000 was asked for and the texture is
    // 16384 wide. Comparing the request with the texture's own width would make a new texture on
    // each call.
    feed.Render(session().camera(), 40000, 3);
    EXPECT_EQ(feed.texture(), first) << "the same size asked again keeps the texture";
}

TEST_F(CameraFeedTest, TheArCameraShowsTheCameraImageAtThePhoneCamerasFieldOfView) {
    RunUntilTracking();
    EXPECT_EQ(camera_->clearFlags(), CameraClearFlags::Background);
    ASSERT_TRUE(session().cameraImage());
    EXPECT_EQ(camera_->backgroundTexture().get(), session().cameraImage().get());
    EXPECT_EQ(camera_->fieldOfView(), session().fieldOfView());
    EXPECT_EQ(session().cameraImage()->width(), engine().screen().width() / 2);
    EXPECT_EQ(session().cameraImage()->height(), engine().screen().height() / 2);

    // What the camera films changes with where the phone looks.
    LookAt({0, 1.4f, 0}, {0, 0, 0.5f});
    RunFrames(1, kFrame);
    // Copied by value, so it keeps the earlier colour when the camera image is drawn again after
    // the turn.
    const std::uint32_t floor = session().cameraImage()->color().at(27, 60);
    LookAt({0, 1.4f, 0}, {0, 2.6f, 0.5f});
    RunFrames(1, kFrame);
    EXPECT_NE(session().cameraImage()->color().at(27, 60), floor);
}

TEST_F(CameraFeedTest, FromTheRoomsMiddleTheArCameraSeesTheRoom) {
    engine().screen().SetSize(540, 1200);
    // Halfway between the sofa and the TV, turned toward the dining corner and a little down.
    LookAt({0, 1.4f, 0.2f}, {2.2f, 0.7f, 2.0f});
    RunUntilTracking();
    RunFrames(1, kFrame);
    const PixelBuffer& screen = engine().GetService<Renderer>().screenImage();
    ASSERT_EQ(screen.width(), 540);

    // A room, not a flat colour: many distinct colours, and nothing left at the clear colour.
    std::set<std::uint32_t> colours;
    int clear = 0;
    for (int y = 0; y < screen.height(); y += 4) {
        for (int x = 0; x < screen.width(); x += 4) {
            // Keeping the top four bits of each channel counts near shades as one: 0x12 and 0x1F
            // both become 0x10.
            colours.insert(screen.at(x, y) & 0xF0F0F0u);
            clear += (screen.at(x, y) & 0xFFFFFFu) == (PackColor({0.08f, 0.08f, 0.09f, 1}) & 0xFFFFFFu);
        }
    }
    EXPECT_GT(colours.size(), 20u);
    EXPECT_EQ(clear, 0) << "the room surrounds the camera";

    std::string why;
    const std::vector<std::uint8_t> png = PngCodec::Encode(screen, false, why);
    ASSERT_FALSE(png.empty()) << why;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "wispdeck_ar_room_middle.png";
    ASSERT_TRUE(Files::WriteBytes(file, png));
    std::printf("the AR camera's view from the room's middle: %s\n", file.string().c_str());
}

}  // namespace
}  // namespace kiln::testing
