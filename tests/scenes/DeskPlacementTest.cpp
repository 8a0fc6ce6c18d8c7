/*
 * Plays through placing the tool desk in the game scene: aiming the cursor at the scanned floor,
 * tapping, cancelling, removing and placing again. The fixture holds the phone over the floor and
 * waits for the scan, StartPlacing opens placing and lets the button's grace pass, and Tap sends a
 * touch straight to the hub. The hub then acts on the cursor's last verdict and spot. Tests keep
 * two outcomes apart throughout: a tap that is ignored leaves no banner, while a tap on a bad spot
 * raises the refusal. Objects are destroyed with a delay, so a frame runs before their absence is
 * checked.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/PhoneMotion.h"
#include "engine/ar/ArPlaneManager.h"
#include "engine/ar/ArPoseDriver.h"
#include "engine/ar/ArSession.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/input/DeviceSensors.h"
#include "engine/input/Touch.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "phone/NotificationsOverlay.h"
#include "phone/Tutorial.h"
#include "scene/Equipment.h"
#include "scene/ToolDesk.h"
#include "scene/ToolDeskCursor.h"
#include "state/Location.h"
#include "state/TimeManager.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {
namespace {

// The cursor's text is compared with these exactly: green for a spot that can be used, red for one
// that can't.
constexpr kiln::Color kGreen{0, 1, 0, 1};
constexpr kiln::Color kRed{1, 0, 0, 1};

// The game scene with the phone over the room's free floor, looking down at it, the floor scanned.
class DeskPlacement : public GameSceneTest {
protected:
    DeskPlacement() {
        Frames(1);
        // With the clock held, the time stored at placement can be compared for equality with the
        // time read afterwards.
        HoldClock(kNow);
        SkipPrompts();
        Aim(kOverFloor, 50);
        session().RevealFrom(kOverFloor, 5);
        // The scan needs some frames to produce a floor to hit, so this waits for it, for at most
        // 120 frames.
        for (int i = 0; i < 120 && !FloorFound(); ++i) {
            Frames(1);
        }
        // A fatal assertion can't be used in a constructor, so a missing floor is reported here
        // and the test body still runs.
        EXPECT_TRUE(FloorFound());
    }

    kiln::ArSession& session() { return engine().GetService<kiln::ArSession>(); }
    ToolDeskCursor& cursor() { return *hub().toolDeskCursor; }
    kiln::GameObject& cursorObject() { return hub().toolDeskCursor->gameObject(); }

    // Moves the simulated phone, not the camera, so the pose reaches the camera through the
    // tracking as it does in the game. The heading is always 0 and only the pitch varies.
    void Aim(glm::vec3 at, float pitch) {
        PhoneMotion::Place(engine().GetService<kiln::DeviceSensors>().phone(), at, 0, pitch);
    }

    bool FloorFound() {
        // Looks straight down from a point 1 m further along z than the phone. The mask admits
        // only the ARMesh layer, so other colliders in the room don't count as scanned floor.
        return engine().GetService<kiln::PhysicsWorld>().Raycast(kOverFloor + glm::vec3(0, 0, 1), {0, -1, 0},
                                                                 3, engine().layers().GetMask({"ARMesh"}));
    }

    // Placing, past the button's grace, with the cursor on the floor.
    void StartPlacing() {
        hub().StartPlacingDesk();
        // The grace lasts one second, and 70 frames are a little more than that.
        Frames(70);
    }

    glm::vec2 Middle() {
        return {static_cast<float>(engine().screen().width()) / 2,
                static_cast<float>(engine().screen().height()) / 2};
    }

    // A tap in the middle of the screen, clear of the phone's buttons, unless told where.
    void Tap(std::optional<glm::vec2> at = std::nullopt) {
        // Both phases go out with no engine frame between them, so the press has no length and
        // nothing in the scene moves during it.
        kiln::Touch touch;
        touch.position = at.value_or(Middle());
        touch.phase = kiln::TouchPhase::Began;
        hub().TouchBegan(touch);
        touch.phase = kiln::TouchPhase::Ended;
        hub().TouchEnded(touch);
    }

    // The desks standing: the desk's model parts carry its tag too, so desks are counted by their component.
    std::vector<ToolDesk*> Desks() { return engine().FindObjectsOfType<ToolDesk>(); }
    // The error banner is up with the refusal (it frames the text with its own marks).
    bool Refused() {
        const NotificationsOverlay& banners = *hub().popupScript;
        // The timer has to be checked as well as the text, because the text alone doesn't show
        // that the banner is still up.
        return banners.timeToDisplayError > 0 &&
               banners.errorText->text().find("INVALID PLACEMENT") != std::string::npos;
    }

    static constexpr std::int64_t kNow = 40'000'000'000'000'000;
    // 1.4 m above the floor, about the height of a phone held in the hand.
    static constexpr glm::vec3 kOverFloor{-1, 1.4f, 0.4f};
};

TEST_F(DeskPlacement, ATapPlacesTheDeskWhereTheCursorStandsTurnedToThePlayer) {
    StartPlacing();
    ASSERT_TRUE(cursorObject().activeSelf());
    EXPECT_TRUE(cursor().valid);
    EXPECT_EQ(cursor().trackingInfo->text(), "Tap to place");
    EXPECT_EQ(cursor().trackingInfo->color(), kGreen);
    // Kept before the tap, because the cursor is hidden once the desk stands.
    const glm::vec3 spot = cursorObject().transform().position();
    EXPECT_NEAR(spot.y, 0, 0.05f);
    const glm::vec3 camera = hub().activeCamera->transform().position();
    // The height difference is dropped so that only the turn about the vertical is compared. A dot
    // product above 0.999 allows less than 3 degrees of error.
    const glm::vec3 toPlayer = glm::normalize(glm::vec3(camera.x - spot.x, 0, camera.z - spot.z));
    EXPECT_GT(glm::dot(cursorObject().transform().forward(), toPlayer), 0.999f);

    Tap();
    ASSERT_EQ(Desks().size(), 1u);
    EXPECT_TRUE(hub().toolDeskSpawned);
    EXPECT_EQ(hub().toolDeskScript->gameObject().transform().position(), spot);
    EXPECT_EQ(phone().currentMenu, "default");
    EXPECT_EQ(hub().timeDeskPlaced, TimeManager::GetTime());
    EXPECT_FLOAT_EQ(hub().locationScript->cameraDirection, hub().activeCamera->transform().eulerAngles().y);
    EXPECT_TRUE(hub().placingToolDesk);  // it stays set; the standing desk hides the cursor
    Frames(1);
    EXPECT_FALSE(cursorObject().activeSelf());
    Tap();
    EXPECT_EQ(Desks().size(), 1u);
}

TEST_F(DeskPlacement, ATapWithinASecondOfAPlacingButtonIsIgnored) {
    hub().StartPlacingDesk();
    // 30 frames are half the grace. The 31 further down bring the total to 61, just past the
    // second. The cursor is already valid in between, so only the grace can be what stops the
    // first tap.
    Frames(30);
    ASSERT_TRUE(cursor().valid);
    Tap();
    EXPECT_TRUE(Desks().empty());
    EXPECT_FALSE(Refused());
    Frames(31);
    Tap();
    EXPECT_EQ(Desks().size(), 1u);
}

TEST_F(DeskPlacement, ATapOnTheInterfaceOrOnAWorldSpaceCanvasPlacesNothing) {
    StartPlacing();
    ASSERT_TRUE(cursor().valid);
    kiln::GameObject* cancel = engine().Find("cancel");
    ASSERT_NE(cancel, nullptr);
    // The button's position is used directly as a touch position, in screen pixels.
    const glm::vec3 button = cancel->transform().position();
    Tap(glm::vec2(button.x, button.y));
    EXPECT_TRUE(Desks().empty());

    // A monitor-like canvas standing in the world right in front of the camera.
    kiln::GameObject& board = engine().CreateUiObject("Board");
    auto& canvas = board.AddComponent<kiln::ui::Canvas>();
    canvas.SetRenderMode(kiln::ui::RenderMode::WorldSpace);
    auto& rect = dynamic_cast<kiln::RectTransform&>(board.transform());
    // 100 units at a scale of 0.01 make a board 1 m square. Half a metre in front of the eye, it
    // covers the middle of the screen where Tap touches.
    rect.SetSizeDelta({100, 100});
    rect.SetLocalScale({0.01f, 0.01f, 0.01f});
    const kiln::Transform& eye = hub().activeCamera->transform();
    rect.SetPositionAndRotation(eye.position() + eye.forward() * 0.5f, eye.rotation());
    board.AddComponent<kiln::ui::Image>();
    Frames(1);
    Tap();
    EXPECT_TRUE(Desks().empty());
    EXPECT_FALSE(Refused());
    // Once the board is gone the same tap places the desk, which shows that the board alone was
    // blocking it.
    engine().Destroy(board);
    Frames(1);
    Tap();
    EXPECT_EQ(Desks().size(), 1u);
}

TEST_F(DeskPlacement, APressHeldPastThreeSecondsStartsAfresh) {
    StartPlacing();
    kiln::Touch touch;
    touch.position = Middle();
    hub().TouchBegan(touch);
    EXPECT_FLOAT_EQ(hub().pressHold, 0);
    EXPECT_EQ(hub().pressStart, Middle());
    // Sets the hold by hand instead of running more than three seconds of frames. Releasing resets
    // it to 0 and the tap still places the desk.
    hub().pressHold = 3.5f;
    touch.phase = kiln::TouchPhase::Ended;
    hub().TouchEnded(touch);
    EXPECT_FLOAT_EQ(hub().pressHold, 0);
    EXPECT_EQ(Desks().size(), 1u);
}

TEST_F(DeskPlacement, InTheTutorialOnlyThePlacingStepPlacesAndItEndsThatStep) {
    StartPlacing();
    // The third phase gives the tutorial somewhere to go, so finishing the placing step at index 1
    // can be seen as index 2.
    Tutorial::tutorial = {Tutorial::TutorialPhase{}, Tutorial::TutorialPhase{}, Tutorial::TutorialPhase{}};
    Tutorial::tutorial[0].advanceAction = "apps";
    Tutorial::tutorial[1].advanceAction = "deskplace";
    Tutorial::inTutorial = true;
    Tap();
    EXPECT_TRUE(Desks().empty());
    // In another step the tap is ignored, not refused: the spot is fine, so the player gets no
    // banner.
    EXPECT_FALSE(Refused());
    EXPECT_EQ(Tutorial::tutorialPhase, 0);
    Tutorial::tutorialPhase = 1;
    Tap();
    EXPECT_EQ(Desks().size(), 1u);
    EXPECT_EQ(Tutorial::tutorialPhase, 2);
}

TEST_F(DeskPlacement, LostTrackingNamesItsReasonAndATapIsRefused) {
    StartPlacing();
    session().LoseTracking(kiln::NotTrackingReason::InsufficientLight);
    Frames(2);
    // The cursor stays visible while tracking is lost, so the player can read the reason, which is
    // the tracking state's own name after "Invalid: ".
    ASSERT_TRUE(cursorObject().activeSelf());
    EXPECT_FALSE(cursor().valid);
    EXPECT_EQ(cursor().trackingInfo->text(), "Invalid: InsufficientLight");
    EXPECT_EQ(cursor().trackingInfo->color(), kRed);
    Tap();
    EXPECT_TRUE(Desks().empty());
    EXPECT_FALSE(hub().toolDeskSpawned);
    EXPECT_TRUE(Refused());
    session().RestoreTracking();
    Frames(2);
    EXPECT_TRUE(cursor().valid);
    Tap();
    EXPECT_EQ(Desks().size(), 1u);
}

TEST_F(DeskPlacement, AHiddenCursorKeepsItsSpotAndVerdictForTheNextTap) {
    struct Case {
        bool lastAcceptable;
        bool places;
    };
    // The first pass hides the cursor while its verdict is good, the second after tracking was
    // lost. The same tap then has to place in one and be refused in the other.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        StartPlacing();
        if (!c.lastAcceptable) {
            session().LoseTracking(kiln::NotTrackingReason::ExcessiveMotion);
            Frames(2);
        }
        const glm::vec3 spot = cursorObject().transform().position();
        // Out past every surface of the room: the aim finds nothing and the cursor hides.
        hub().poseTrack->SetEnabled(false);
        hub().activeCamera->transform().SetPosition({100, 1.4f, 100});
        Frames(2);
        ASSERT_FALSE(cursorObject().activeSelf());
        // Tracking is back before the tap, yet the verdict must stay false: a hidden cursor
        // doesn't judge its spot again.
        session().RestoreTracking();
        Frames(2);
        EXPECT_EQ(cursor().valid, c.lastAcceptable);
        Tap();
        ASSERT_EQ(Desks().size(), c.places ? 1u : 0u) << c.lastAcceptable;
        if (c.places) {
            EXPECT_EQ(Desks()[0]->transform().position(), spot);
            // Clears the desk so that the second pass can expect none.
            hub().UnplaceDesk();
        } else {
            EXPECT_TRUE(Refused());
        }
        hub().poseTrack->SetEnabled(true);
        Frames(2);
    }
}

TEST_F(DeskPlacement, RemovingTheDeskClearsEveryItemAndPlacingAgainGivesOneDesk) {
    StartPlacing();
    Tap();
    ASSERT_EQ(Desks().size(), 1u);
    hub().CancelPlacingDesk();  // a standing desk is not cancelled
    EXPECT_TRUE(hub().toolDeskSpawned);
    EXPECT_TRUE(hub().placingToolDesk);
    EXPECT_EQ(Desks().size(), 1u);

    // These references turn empty when their object is destroyed, which is how the loop further
    // down checks each item.
    std::vector<kiln::Ref<kiln::GameObject>> items;
    // One item is held, one is listed as a placed camera, and the third is known to the hub only
    // by its tag. All three must go with the desk.
    for (const char* name : {"Held", "Camera", "OnTheFloor"}) {
        kiln::GameObject& item = engine().CreateObject(name);
        item.SetTag("Equipment");
        items.emplace_back(item);
    }
    hub().heldEquipment = items[0]->AddComponent<Equipment>();
    hub().placedCameras.emplace_back(items[1]->AddComponent<Equipment>());
    hub().UnplaceDesk();
    EXPECT_FALSE(hub().heldEquipment);
    EXPECT_TRUE(hub().placedCameras.empty());
    EXPECT_FALSE(hub().toolDeskScript);
    EXPECT_FALSE(hub().toolDeskSpawned);
    // Removing a desk leads straight back into placing, with a new second of grace. That is why
    // the later tap needs 70 frames but no call to StartPlacing.
    EXPECT_TRUE(hub().placingToolDesk);
    EXPECT_FLOAT_EQ(hub().placingBlocked, 1);
    EXPECT_EQ(phone().currentMenu, "none");
    Frames(1);
    EXPECT_TRUE(Desks().empty());
    for (const kiln::Ref<kiln::GameObject>& item : items) {
        EXPECT_FALSE(item);
    }

    Frames(70);
    ASSERT_TRUE(cursorObject().activeSelf());
    Tap();
    EXPECT_EQ(Desks().size(), 1u);
    EXPECT_EQ(phone().currentMenu, "default");
}

TEST_F(DeskPlacement, CancellingBeforeTheDeskStandsLeavesPlacing) {
    StartPlacing();
    hub().CancelPlacingDesk();
    EXPECT_FALSE(hub().placingToolDesk);
    EXPECT_FLOAT_EQ(hub().placingBlocked, 1);
    EXPECT_EQ(phone().currentMenu, "none");
    // Waits out the grace, so that the tap fails because placing is off and not because it came
    // too soon.
    Frames(70);
    EXPECT_FALSE(cursorObject().activeSelf());
    Tap();
    EXPECT_TRUE(Desks().empty());
}

TEST_F(DeskPlacement, WithoutImmersiveArTheDeskStandsOnAFlatFloorThatASecondPlacementReplaces) {
    save().settingData.immersiveAR = false;
    // Switched off first, so that finding it on after StartPlacing shows that placing turned it
    // on. It goes off again once the desk stands.
    hub().planeManager->SetEnabled(false);
    StartPlacing();
    EXPECT_TRUE(hub().planeManager->enabled());
    Tap();
    ASSERT_EQ(Desks().size(), 1u);
    EXPECT_FALSE(hub().planeManager->enabled());
    const glm::vec3 desk = Desks()[0]->transform().position();
    kiln::GameObject* floor = engine().Find("SimpleFloor");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->tag(), "ARMesh");
    EXPECT_EQ(floor->layer(), engine().layers().NameToLayer("ARMesh"));
    kiln::RaycastHit hit;
    // The ray comes down 50 m from the desk, since 30 and 40 are the sides of a right triangle,
    // and starts 1 m above the floor. A hit there at the desk's height shows that the floor is
    // both wide and level.
    ASSERT_TRUE(engine().GetService<kiln::PhysicsWorld>().Raycast(desk + glm::vec3(30, 1, -40), {0, -1, 0}, 5,
                                                                  std::nullopt, &hit));
    EXPECT_EQ(hit.gameObject, floor);
    EXPECT_NEAR(hit.point.y, desk.y, 1e-4f);

    hub().UnplaceDesk();
    // One frame for the old desk to go and 70 for the grace.
    Frames(71);
    Tap();
    Frames(1);
    int floors = 0;
    for (kiln::GameObject* object : engine().FindGameObjectsWithTag("ARMesh")) {
        // Counted by name, because other ARMesh objects may carry the same tag.
        floors += object->name() == "SimpleFloor" ? 1 : 0;
    }
    EXPECT_EQ(floors, 1);
}

TEST_F(DeskPlacement, TheFlatnessTestJudgesTheScannedFloorAndStepsUnderTheCorners) {
    save().settingData.deskPlacementVerify = true;
    StartPlacing();
    EXPECT_TRUE(cursor().valid) << cursor().trackingInfo->text();
    EXPECT_EQ(cursor().trackingInfo->text(), "Tap to place");

    // Far outside the room, four posts under the corners, their tops this far below each corner.
    cursorObject().SetActive(false);
    // Placing is turned off and the cursor hidden so that frames between the cases don't move it
    // back to where the camera aims.
    hub().placingToolDesk = false;
    cursorObject().transform().SetPosition({200, 5, 200});
    struct Case {
        // The accepted set spreads from 1.00 to 1.49, a step of 0.49 m, and the refused one
        // reaches 0.50, so the limit lies between them. With three posts the last corner has
        // nothing under it, which is refused as well.
        std::vector<float> depths;  // TL, TR, BL, BR; fewer leave the last corners over nothing
        bool acceptable;
    };
    const Case cases[] = {
        {{1.00f, 1.20f, 1.30f, 1.49f}, true},
        {{1.00f, 1.00f, 1.00f, 1.50f}, false},
        {{1.00f, 1.00f, 1.00f}, false},
    };
    for (const Case& c : cases) {
        std::vector<kiln::Ref<kiln::GameObject>> posts;
        const kiln::Ref<kiln::Drawable> corners[] = {cursor().TL, cursor().TR, cursor().BL, cursor().BR};
        for (std::size_t i = 0; i < c.depths.size(); ++i) {
            const glm::vec3 corner = corners[i]->transform().position();
            kiln::GameObject& post = engine().CreateObject("Post");
            // The post is 1 m tall and placed by its centre, so half a metre more puts its top at
            // the wanted depth: for 1.20 the centre lies 1.70 below the corner.
            post.transform().SetPosition(corner - glm::vec3(0, c.depths[i] + 0.5f, 0));
            // Only 2 cm across, so each post stands under its own corner and can't be hit from
            // another.
            post.AddComponent<kiln::BoxCollider>().SetSize({0.02f, 1, 0.02f});
            posts.emplace_back(post);
        }
        // Called directly, since the hidden cursor isn't judged by the running frames.
        cursor().ValidPlacement();
        EXPECT_EQ(cursor().valid, c.acceptable) << c.depths.size() << " posts, last " << c.depths.back();
        EXPECT_EQ(cursor().trackingInfo->text(), c.acceptable ? "Tap to place" : "Invalid: Floor not flat");
        EXPECT_EQ(cursor().trackingInfo->color(), c.acceptable ? kGreen : kRed);
        for (const kiln::Ref<kiln::GameObject>& post : posts) {
            engine().Destroy(*post);
        }
        // Lets the destroyed posts disappear, or the next case could still find them under its
        // corners.
        Frames(1);
    }
}

}  // namespace
}  // namespace wispdeck::testing
