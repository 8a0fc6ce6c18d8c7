/*
 * Taps evidence props on the desk and a cursed item on the floor, then checks which menu opens,
 * which evidence the playback screen gets, and whether the page sound plays. The fixture fills the
 * save with one photo, one video and one sound before the desk lays out its props, so a prop's
 * index matches its place in the save. Tests plant marker values in the menu and screen fields
 * first, so a value the tap wrote can be told from one it left alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "evidence/Evidence.h"
#include "evidence/PhotoMediaPlayback.h"
#include "evidence/SoundMediaPlayback.h"
#include "evidence/VideoMediaPlayback.h"
#include "phone/Tutorial.h"
#include "scene/CursedItem.h"
#include "scene/SoundEffect.h"
#include "scenes/SoundTemplates.h"
#include "scenes/WaypointTemplates.h"
#include "tests/scenes/TouchTest.h"

namespace wispdeck::testing {
namespace {

// Desk props standing for a photo, a video and a sound on the desk, and a cursed item on the floor.
class TouchProps : public TouchTest {
protected:
    TouchProps() {
        for (const char* type : {"photo", "video", "sound"}) {
            Evidence evidence;
            evidence.id = std::string("id-") + type;
            evidence.type = type;
            save().gameData.deskEvidence.push_back(std::move(evidence));
        }
        // Has to follow the loop above, since the props are laid out from the evidence in the
        // save.
        desk().UpdateEvidence();
        // Screens the scene does not build yet are stood in for by bare ones.
        Controller& hub = this->hub();
        // The local name hides the hub() method from here on, which is why the line above reaches
        // it through this.
        if (!hub.photoPlaybackScript) {
            hub.photoPlaybackScript =
                engine().CreateObject("Photo screen").AddComponent<PhotoMediaPlayback>();
        }
        if (!hub.videoPlaybackScript) {
            hub.videoPlaybackScript =
                engine().CreateObject("Video screen").AddComponent<VideoMediaPlayback>();
        }
        if (!hub.soundPlaybackScript) {
            hub.soundPlaybackScript =
                engine().CreateObject("Sound screen").AddComponent<SoundMediaPlayback>();
        }
        Frames(1);
        cursed_ = engine()
                      .Instantiate(engine().GetTemplate(WaypointTemplates::kCursedItem), kCursedSpot,
                                   glm::quat(1, 0, 0, 0))
                      .GetComponent<CursedItem>();
        Frames(1);
    }

    // The desk's prop of that evidence.
    kiln::GameObject& Prop(std::size_t index) { return *desk().evidences.at(index); }

    // A failed assertion here leaves only this helper, and the calling test carries on with its
    // own checks.
    void TapOn(const kiln::GameObject& target) {
        // From above the desk's front edge, where the monitor's canvas is not behind the prop.
        LookFrom(target.transform().position() + glm::vec3(0, 0.01f, 0), {-0.6f, 1.8f, 0.6f}, 0.6f);
        const std::optional<kiln::RaycastHit> hit = Aimed();
        ASSERT_TRUE(hit);
        // Checks that the ray meets the prop itself, so a tap that does nothing cannot be blamed
        // on something standing in front.
        ASSERT_EQ(hit->gameObject, &target);
        Tap();
    }

    // Counts the page sounds present at this moment. Callers take the number just before a tap and
    // compare afterwards, so sounds from earlier rounds do not matter.
    int PageSounds() {
        int count = 0;
        for (const SoundEffect* sound : engine().FindObjectsOfType<SoundEffect>()) {
            count += sound->gameObject().name() == SoundTemplates::kPage ? 1 : 0;
        }
        return count;
    }

    static constexpr glm::vec3 kCursedSpot{-1.6f, 0, 0.6f};
    kiln::Ref<CursedItem> cursed_;
};

TEST_F(TouchProps, APropOpensItsPlaybackScreenOnItsEvidenceWithThePageSound) {
    struct Case {
        const char* menu;
        const char* id;
        MediaPlaybackBase* screen;
    };
    // The desk lays its evidence in the save's order.
    const Case cases[] = {{"playbackphoto", "id-photo", hub().photoPlaybackScript.get()},
                          {"playbackvideo", "id-video", hub().videoPlaybackScript.get()},
                          {"playbacksound", "id-sound", hub().soundPlaybackScript.get()}};
    for (std::size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.id);
        ASSERT_NE(c.screen, nullptr);
        // Markers that the tap has to overwrite; together with "shop" below they show that each
        // field was really set.
        c.screen->myEvidence = "earlier";
        c.screen->prevEvidence = "earlier";
        phone().prevMenu = "shop";
        const int sounds = PageSounds();
        TapOn(Prop(i));
        EXPECT_EQ(phone().currentMenu, c.menu);
        EXPECT_EQ(phone().prevMenu, "default");
        EXPECT_EQ(PageSounds(), sounds + 1);
        EXPECT_EQ(c.screen->myEvidence, c.id);
        EXPECT_EQ(c.screen->prevEvidence, "");
        // The menu is put back by hand so that the next prop is tapped from the default screen, as
        // the first one was.
        phone().currentMenu = "default";
        Frames(1);
    }
}

TEST_F(TouchProps, APropOfEvidenceNoLongerOnTheDeskOnlyTurnsThePage) {
    // Only the save entry goes. The desk is not laid out again, so the photo's prop still stands
    // at index 0 and can be tapped.
    save().gameData.deskEvidence.erase(save().gameData.deskEvidence.begin());
    MediaPlaybackBase& screen = *hub().photoPlaybackScript;
    screen.myEvidence = "earlier";
    phone().prevMenu = "shop";
    const int sounds = PageSounds();
    TapOn(Prop(0));
    EXPECT_EQ(phone().currentMenu, "default");
    // The previous menu changes from "shop" even though no screen opens, so this step and the
    // sound do not depend on finding the evidence.
    EXPECT_EQ(phone().prevMenu, "default");
    EXPECT_EQ(PageSounds(), sounds + 1);
    EXPECT_EQ(screen.myEvidence, "earlier");
}

TEST_F(TouchProps, ACollectedCursedItemHidesAndStillStandsInTheWay) {
    kiln::GameObject& item = cursed_->gameObject();
    // Aims slightly above the floor point so that the ray meets the item's body.
    Look(kStand, kCursedSpot + glm::vec3(0, 0.05f, 0));
    const std::optional<kiln::RaycastHit> before = Aimed();
    ASSERT_TRUE(before);
    ASSERT_EQ(before->gameObject, &item);
    Tap();
    EXPECT_TRUE(cursed_->collected);
    Frames(1);
    // The renderer is checked a frame after the tap, while collected is already true right after
    // it.
    EXPECT_FALSE(cursed_->myRenderer->enabled());
    // The collider stays on, so a second ray along the same line still stops at the invisible item
    // and not at the floor behind it.
    EXPECT_TRUE(kiln::Ref<kiln::BoxCollider>(item.GetComponent<kiln::BoxCollider>())->enabled());
    const std::optional<kiln::RaycastHit> after = Aimed();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->gameObject, &item);
    // A touch that ends on it takes nothing else: the hand stays empty and nothing else answers.
    EXPECT_FALSE(hub().heldEquipment);
    EXPECT_EQ(phone().currentMenu, "default");
}

// With the step waiting for "close", a tap on a prop leaves even prevMenu at "shop" and plays no
// sound, unlike the missing-evidence case, where both still happen.
TEST_F(TouchProps, InTheTutorialNeitherPropsNorCursedItemsAnswer) {
    Tutorial::tutorial = std::vector<Tutorial::TutorialPhase>(1);
    Tutorial::tutorial[0].advanceAction = "close";
    Tutorial::inTutorial = true;
    phone().prevMenu = "shop";
    const int sounds = PageSounds();
    TapOn(Prop(0));
    EXPECT_EQ(phone().currentMenu, "default");
    EXPECT_EQ(phone().prevMenu, "shop");
    EXPECT_EQ(PageSounds(), sounds);
    Look(kStand, kCursedSpot + glm::vec3(0, 0.05f, 0));
    Tap();
    EXPECT_FALSE(cursed_->collected);
    // The ignored taps must not move the tutorial on either.
    EXPECT_EQ(Tutorial::tutorialPhase, 0);
}

}  // namespace
}  // namespace wispdeck::testing
