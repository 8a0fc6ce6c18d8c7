/*
 * Checks what the ghost looks like by rendering it through cameras with chosen layer masks,
 * counting pixels, and reading its materials and renderer flags. Test mode holds the ghost still,
 * so changes in the picture come from appearing, dissolving or a change of viewer. Some frames
 * must run before a camera renders, since cut-offs and renderer flags are updated frame by frame.
 * The last test makes and destroys copies repeatedly and compares the number of live assets.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/ar/ArMeshManager.h"
#include "engine/ar/ArPlaneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Renderer.h"
#include "scene/Controller.h"
#include "scene/Equipment.h"
#include "scenes/GameLayers.h"
#include "scenes/KeyColors.h"
#include "tests/scenes/GhostTest.h"

namespace wispdeck::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Gives the packed colour of the first table entry of this kind, for exact comparison with whole
// pixels, or 0 when the kind is not in the table.
std::uint32_t Word(std::string_view kind) {
    for (const KeyColors::Entry& entry : KeyColors::kTable) {
        if (entry.kind == kind) {
            return kiln::PackColor(entry.color());
        }
    }
    return 0;
}

// Puts the skin first and then the four detection groups into a new list, so one loop can check a
// property that holds for both.
std::vector<kiln::Ref<kiln::MeshRenderer>> AllRenderers(const GhostEntityAnimator& look) {
    std::vector<kiln::Ref<kiln::MeshRenderer>> all;
    for (const auto* group :
         {&look.skinRends, &look.headRends, &look.bodyRends, &look.handRends, &look.footRends}) {
        all.insert(all.end(), group->begin(), group->end());
    }
    return all;
}

// A live ghost standing still in front of the player, beyond the fade's reach unless told otherwise.
class GhostLook : public GhostTest {
protected:
    GhostEntity& StandingGhost(float distance, bool copy = false) {
        // Set before the ghost is made, so that its very first frame already runs in test mode. It
        // stays on for the rest of the test.
        hub().testMode = true;  // no walk, no action change
        GhostEntity& ghost = MakeGhost(Ahead(distance), copy);
        // Placed again after creation, so the distance asked for holds whatever position the ghost
        // was given while being made.
        ghost.transform().SetPosition(Ahead(distance));
        ghost.transform().SetEulerAngles({0, 180, 0});  // facing the player
        return ghost;
    }
};

TEST_F(GhostLook, AnAppearingGhostsPixelsRiseFromNoneAndGoBackToNone) {
    GhostEntity& ghost = StandingGhost(6);
    // This camera draws the ghost's layer alone, so a pixel that is not black belongs to the
    // ghost.
    kiln::Camera& camera = CameraLike(1u << GameLayers::kGhostEntity);
    Frames(2);
    camera.Render();
    EXPECT_EQ(CountNonBlack(camera), 0) << "made dissolved, at cut-off 1";
    hub().AppearGhost();
    std::vector<int> counts;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1, kFrame);
        camera.Render();
        counts.push_back(CountNonBlack(camera));
    }
    // The samples lie 15 and 20 frames apart, so the count has to grow over a quarter of a second
    // or more, not from one frame to the next.
    EXPECT_LT(counts[5], counts[20]);
    EXPECT_LT(counts[20], counts[40]);
    EXPECT_GT(counts.back(), 100) << "a figure of some size at 6 m";
    // Hidden again, it dissolves back to nothing within a second of climbing to 1.
    ghost.gone = true;
    Frames(60, kFrame);
    camera.Render();
    EXPECT_EQ(CountNonBlack(camera), 0);
}

TEST_F(GhostLook, FromCutoffOneTheSkinTakesAboutPointEightSecondsToShow) {
    GhostEntity& ghost = StandingGhost(6);
    GhostEntityAnimator& look = *ghost.animatorScript;
    Frames(1);
    // The offset shifts the cut-off the skin heads for. Holding it at 0, with its next change far
    // away, gives the dissolve a target that can be calculated.
    look.currentCutoffOffset = 0;
    look.timeTillCutoffOffsetChange = 1e9f;
    kiln::Material& skin = *look.skinRends.front()->material();
    kiln::Material& head = *look.headRends.front()->material();
    ASSERT_FLOAT_EQ(skin.GetFloat(kiln::Material::kCutoff), 1);
    hub().AppearGhost();
    int frames = 0;
    // At full visibility the target is 0.88 - 0.04 = 0.84, and 0.16 at 0.2 a second takes 0.8 s.
    // The target is worked out anew each turn because visibility moves too. The limit of 200
    // frames ends the loop if the cut-off never gets there.
    while (skin.GetFloat(kiln::Material::kCutoff) > 0.88f - 0.04f * look.visibility + 1e-6f && frames < 200) {
        Frames(1, kFrame);
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 0.8f, 0.03f);
    // The parts head for 0.46 at the same 0.2 a second, so they are still on their way.
    EXPECT_NEAR(head.GetFloat(kiln::Material::kCutoff), 1 - 0.2f * frames * kFrame, 1e-3f);
    // Every renderer dissolves on its own instance; the shared materials stay dissolved.
    EXPECT_FLOAT_EQ(look.skinMat->GetFloat(kiln::Material::kCutoff), 1);
    EXPECT_EQ(look.headRends.front()->material()->color(), KeyColors::kTable[6].color());
}

TEST_F(GhostLook, ACopyShowsItsPartColoursToDetectionAndNothingToThePlayer) {
    kiln::Camera& player = CameraLike(mainCamera().cullingMask());
    player.Render();
    // A copy by value, taken before the ghost's copy exists. A reference would show the second
    // render and make the comparison below pass every time.
    const kiln::PixelBuffer empty = player.targetTexture()->color();
    GhostEntity& copy = StandingGhost(3, true);
    Frames(2);
    GhostEntityAnimator& look = *copy.animatorScript;
    // Its still look: every group, parts included, from the skin's base.
    for (const kiln::Ref<kiln::MeshRenderer>& renderer : AllRenderers(look)) {
        EXPECT_FLOAT_EQ(renderer->material()->GetFloat(kiln::Material::kCutoff),
                        look.currentCutoffOffset + 0.88f - 0.04f * look.visibility);
    }
    for (const kiln::Ref<kiln::MeshRenderer>& renderer : look.skinRends) {
        EXPECT_EQ(renderer->gameObject().layer(), GameLayers::kPhotoOnly);
    }

    kiln::Camera& detection =
        CameraLike(engine().layers().GetMask({"Detection"}) | engine().layers().GetMask({"ARMesh"}));
    detection.Render();
    int keyed = 0;
    for (std::string_view part : {"ghosthead", "ghostbody", "ghosthand", "ghostfoot"}) {
        const int count = CountWord(detection, Word(part));
        EXPECT_GT(count, 0) << part;
        keyed += count;
    }
    // The four part counts must add up to all the drawn pixels. A shaded or blended edge pixel
    // would be non-black but match no part colour, and so break the sum.
    EXPECT_EQ(keyed, CountNonBlack(detection)) << "nothing but the exact part colours";

    player.Render();
    const kiln::PixelBuffer& seen = player.targetTexture()->color();
    EXPECT_TRUE(std::equal(empty.data(), empty.data() + empty.pixelCount(), seen.data()))
        << "the player's camera draws no part of a copy";
}

TEST_F(GhostLook, ATripodCameraShowsTheGhostOnlyWhileThePlayerLooksAtTheDesk) {
    GhostEntity& ghost = StandingGhost(4);
    const glm::vec3 at = ghost.transform().position();
    // The player turns away; a live camera on a tripod films the ghost down its -z.
    ghost.transform().SetPosition(Eye() - (at - Eye()));
    kiln::GameObject& tripod = engine().CreateObject("Live camera");
    tripod.transform().SetPosition(ghost.transform().position() + glm::vec3(0, 1, -2));
    // After the half turn the tripod's own -z points along the world's +z, towards the ghost 2 m
    // away.
    tripod.transform().SetEulerAngles({0, 180, 0});
    Equipment& camera = tripod.AddComponent<Equipment>();
    camera.liveCamera = true;
    hub().placedCameras.emplace_back(camera);
    const kiln::MeshRenderer& skin = *ghost.animatorScript->skinRends.front();
    // Going on, off and on again shows that the renderer is switched back on as well as off.
    for (bool desk : {true, false, true}) {
        hub().playerViewingToolDesk = desk;
        Frames(1);
        EXPECT_EQ(skin.enabled(), desk);
    }
    // Not a live camera: nobody sees the ghost.
    camera.liveCamera = false;
    Frames(1);
    EXPECT_FALSE(skin.enabled());
    // Seen by the player it is drawn whatever the desk.
    ghost.transform().SetPosition(at);
    hub().playerViewingToolDesk = false;
    Frames(1);
    EXPECT_TRUE(skin.enabled());
}

TEST_F(GhostLook, AHundredCopiesLeaveTheAssetsAsTheFirstLeftThem) {
    const std::array<const char*, 4> kinds = {"Material", "Mesh", "Texture2D", "Sprite"};
    auto counts = [&] {
        std::array<std::size_t, 4> c{};
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            c[i] = engine().LiveAssetCount(kinds[i]);
        }
        return c;
    };
    // The scanned room's own meshes and planes would grow meanwhile.
    for (kiln::ArMeshManager* meshing : {hub().meshManager.get(), hub().meshManagerExtension.get()}) {
        // Either manager may be absent from the hub, so null is skipped.
        if (meshing != nullptr) {
            meshing->SetEnabled(false);
        }
    }
    if (hub().planeManager) {
        hub().planeManager->SetEnabled(false);
    }
    std::array<std::size_t, 4> first{};
    for (int life = 0; life < 100; ++life) {
        GhostEntity& copy = MakeGhost(Ahead(3), true);
        // The first frame lets the copy start and set up its look; the one after Destroy lets its
        // removal finish before the assets are counted.
        Frames(1);
        engine().Destroy(copy.gameObject());
        Frames(1);
        // The baseline is taken after the first life, because assets shared by later copies may be
        // loaded then. One material leaked per copy would leave the final count 99 too high.
        if (life == 0) {
            first = counts();
        }
    }
    EXPECT_EQ(counts(), first);
}

}  // namespace
}  // namespace wispdeck::testing
