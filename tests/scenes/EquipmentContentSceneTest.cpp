/*
 * Runs equipment templates in the live game scene to check two things that need frames to pass:
 * that repeated creation and destruction leaves no extra assets, and that a lit UV beam reveals a
 * handprint. Both tests settle the scene, place their objects high up at y 20 or 30, and step
 * frames so the game code can react. Results are read back from the engine's live asset counts and
 * from the hub.
 */
#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "scene/Controller.h"
#include "scene/Equipment.h"
#include "scenes/GhostEffectTemplates.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {
namespace {

constexpr std::array<const char*, 10> kItems = {"Clipboard", "Motion",  "EMF",  "Candle", "Lighter",
                                                "Compass",   "Dowsing", "Bell", "UV",     "LiveCamera"};

using EquipmentContentSceneTest = GameSceneTest;

// The items share their meshes, materials, icons, clips and sizing targets: every life after the first
// makes no asset that outlives it.
TEST_F(EquipmentContentSceneTest, ItemsComeAndGoWithoutLeavingAssetsBehind) {
    Settle();
    const std::array<std::string_view, 7> kinds = {"Material",  "Mesh",          "Texture2D", "Sprite",
                                                   "AudioClip", "RenderTexture", "Model"};
    const auto counts = [&] {
        std::vector<std::size_t> live;
        for (std::string_view kind : kinds) {
            live.push_back(engine().LiveAssetCount(kind));
        }
        return live;
    };
    // One life makes three rounds of the ten items, 30 in all, and then destroys them. The x
    // offset repeats after ten items, running from 0 to 3.6, so later rounds stand where the first
    // did.
    const auto life = [&] {
        std::vector<kiln::Ref<kiln::GameObject>> made;
        for (int round = 0; round < 3; ++round) {
            for (const char* name : kItems) {
                kiln::GameObject& item = engine().Instantiate(
                    engine().GetTemplate(name), {0.4f * static_cast<float>(made.size() % 10), 20, 2},
                    glm::quat(1, 0, 0, 0));
                // Recorded before the Equipment check, so an item that fails it is still destroyed
                // at the end of the life.
                made.emplace_back(item);
                // Whatever a marker draws with is made while it shows.
                Equipment* equipment = item.GetComponent<Equipment>();
                if (equipment == nullptr) {
                    ADD_FAILURE() << name << " has no Equipment";
                    continue;
                }
                for (kiln::GameObject* marker : {equipment->toolLit.get(), equipment->toolThrown.get()}) {
                    if (marker != nullptr) {
                        marker->SetActive(true);
                    }
                }
            }
        }
        Frames(3);
        for (const kiln::Ref<kiln::GameObject>& item : made) {
            if (item) {
                engine().Destroy(*item);
            }
        }
        // Destruction gets two frames to finish before the caller counts what is left.
        Frames(2);
    };
    life();
    // The baseline follows one full life, when the shared assets exist. A count taken earlier
    // would report their first creation as a leak.
    const std::vector<std::size_t> first = counts();
    for (int i = 0; i < 4; ++i) {
        life();
    }
    const std::vector<std::size_t> later = counts();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(later[i], first[i]) << kinds[i];
    }
}

// A lit UV light's beam, a trigger of its own body, reveals a print it shines on from half a metre.
TEST_F(EquipmentContentSceneTest, AShiningUvLightRevealsAHandprintAheadOfIt) {
    Settle();
    const glm::vec3 at{0, 30, 0};
    kiln::GameObject& print = engine().Instantiate(engine().GetTemplate(GhostEffectTemplates::kHandprint),
                                                   at + glm::vec3(0, 0.02f, 0.7f), glm::quat(1, 0, 0, 0));
    Equipment& uv = *engine()
                         .Instantiate(engine().GetTemplate("UV"), at, glm::quat(1, 0, 0, 0))
                         .GetComponent<Equipment>();
    // The beam is switched on while the light is the held item, and the hub's print state is read
    // after 0.1 s of frames.
    hub().heldEquipment = uv;
    uv.uvBeam->SetActive(true);
    Frames(5, 0.02f);
    EXPECT_TRUE(uv.uvBeam->activeSelf());
    EXPECT_TRUE(hub().revealingHandprint);
    EXPECT_EQ(hub().litHandprints, 1);
    engine().Destroy(print);
    hub().heldEquipment = nullptr;
    Frames(2, 0.02f);
    EXPECT_FALSE(hub().revealingHandprint);
}

}  // namespace
}  // namespace wispdeck::testing
