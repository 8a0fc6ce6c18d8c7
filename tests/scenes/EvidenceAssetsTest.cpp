#include <gtest/gtest.h>

#include <array>
#include <map>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "evidence/EvidenceCapture.h"
#include "evidence/PhotoMediaPlayback.h"
#include "evidence/VideoMediaPlayback.h"
#include "scenes/CaptureRig.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {
namespace {

constexpr std::array<const char*, 3> kKinds = {"Texture2D", "RenderTexture", "Sprite"};

class EvidenceAssets : public GameSceneTest {
protected:
    EvidenceAssets() {
        Frames(1);
        SkipPrompts();
        Settle();
    }

    std::map<std::string, std::size_t> Live() {
        std::map<std::string, std::size_t> counts;
        for (const char* kind : kKinds) {
            counts[kind] = engine().LiveAssetCount(kind);
        }
        return counts;
    }
    // The desk a metre and a half ahead, so that its props are made and shown.
    void PlaceDesk() {
        const kiln::Camera* eye = engine().GetService<kiln::Renderer>().mainCamera();
        ASSERT_NE(eye, nullptr);
        glm::vec3 ahead = eye->transform().forward();
        ahead.y = 0;
        ahead = glm::normalize(ahead);
        glm::vec3 spot = eye->transform().position() + ahead * 1.5f;
        spot.y = 0;
        ASSERT_NE(hub().SpawnDesk(spot, kiln::LookRotation(-ahead)), nullptr);
        Frames(10);
    }
    // Shows screen `id` grown in, then presses its button `name` as a finger would at its place.
    void PressOn(kiln::GameObject& screen, const std::string& name) {
        kiln::Transform* found = screen.transform().Find(name);
        if (found == nullptr) {
            throw std::runtime_error("no " + name);
        }
        auto* button = found->gameObject().GetComponent<kiln::ui::Button>();
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(found->gameObject().activeInHierarchy()) << name;
        button->onClick().Invoke(*button);
    }
    void Show(const std::string& id, int frames = 40) {
        phone().currentMenu = id;
        Frames(frames);
    }
    void Open(const std::string& id, MediaPlaybackBase& screen, const std::string& evidence) {
        screen.myEvidence = evidence;
        screen.prevEvidence.clear();
        phone().prevMenu = "default";
        Show(id, 60);
    }
};

// A photo and a video taken, both played back, the stash shown, both trashed from their screens and the
// stash shown again: every texture, render target and sprite made on the way is gone again.
TEST_F(EvidenceAssets, APhotoAVideoTheirScreensTheStashAndTheirRemovalLeaveNoAssetBehind) {
    PlaceDesk();
    const std::map<std::string, std::size_t> before = Live();

    Show("camera");
    PressOn(*phone().cameraUI, std::string(CaptureRig::kCaptureButton));
    Frames(5);
    Show("video");
    PressOn(*phone().videoUI, std::string(CaptureRig::kRecordButton));
    Frames(300, 0.1f);  // 15 s of recording, then the frames stored one a frame
    ASSERT_EQ(save().gameData.deskEvidence.size(), 2u);
    const std::string video = save().gameData.deskEvidence[0].id;
    const std::string photo = save().gameData.deskEvidence[1].id;
    ASSERT_EQ(save().gameData.deskEvidence[0].type, "video");

    Open("playbackphoto", *phone().playbackPhotoUI, photo);
    Open("playbackvideo", *phone().playbackVideoUI, video);
    Show("stash");
    Show("none", 5);
    Open("playbackphoto", *phone().playbackPhotoUI, photo);
    PressOn(*phone().playbackPhotoObject, "trash");
    Frames(5);
    Open("playbackvideo", *phone().playbackVideoUI, video);
    PressOn(*phone().playbackVideoObject, "trash");
    Frames(5);
    // The stash keeps its tiles while hidden; its next showing rebuilds it from the emptied desk.
    Show("stash");
    Show("none", 5);
    EXPECT_TRUE(save().gameData.deskEvidence.empty());
    EXPECT_EQ(Live(), before);
}

}  // namespace
}  // namespace wispdeck::testing
