/*
 * Places tool desks from the shop catalogue text in the save and checks what stands on them: model
 * parts, holders, spawn points, evidence props, bought equipment, the camera monitor and the
 * anchor, and also the templates of equipment and props. Place writes the skin id into the save
 * and lets the hub spawn the desk, so a test shapes its desk by changing the save before that
 * call. Afterwards tests change the save or the hub and run frames, in which the desk takes up
 * purchases and placed cameras; evidence is refreshed through UpdateEvidence. A destroyed object
 * goes only with the frame, so checks that something is gone run a frame first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ar/ArAnchor.h"
#include "engine/ar/ArSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "evidence/Evidence.h"
#include "evidence/PhotoMedia.h"
#include "evidence/SoundMedia.h"
#include "evidence/VideoMedia.h"
#include "phone/SkinsUI.h"
#include "scene/Computer.h"
#include "scene/DeskSkinLibrary.h"
#include "scene/Equipment.h"
#include "scene/Flame.h"
#include "scene/ToolDesk.h"
#include "scenes/DeskTemplates.h"
#include "scenes/GameLayers.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck {
namespace {

// The order is the one in which the desk makes its spawn points. The first test compares the
// desk's children with this list one by one, so a new point has to be entered at its own place.
const std::vector<std::string> kSpawnNames = {
    "Clipboard1Spawn", "Clipboard2Spawn", "Motion1Spawn", "Motion2Spawn", "Motion3Spawn",
    "Motion4Spawn",    "EMFSpawn",        "Candle1Spawn", "Candle2Spawn", "Candle3Spawn",
    "LighterSpawn",    "CompassSpawn",    "DowsingSpawn", "BellSpawn",    "UV1Spawn",
    "UV2Spawn",        "Camera1Spawn",    "Camera2Spawn", "Camera3Spawn", "Camera4Spawn"};

// The game scene with a desk placed from the catalogue the save holds.
class ToolDeskTest : public testing::GameSceneTest {
protected:
    // The hub has started and the first save is written and read back, as before any placement.
    ToolDeskTest() { Settle(); }

    // The id is written first because the spawn takes the skin from the save. The desk stands 1.5
    // along z with the identity rotation, so directions local to it are also directions in the
    // room.
    ToolDesk& Place(const std::string& skin) {
        save().gameData.skins.desk = skin;
        ToolDesk* desk = hub().SpawnDesk({0, 0, 1.5f}, glm::quat(1, 0, 0, 0));
        EXPECT_NE(desk, nullptr);
        return *desk;
    }

    // A missing path is reported as a failure and answered with the desk's own transform, so that
    // the calling test can go on without following a null pointer.
    static kiln::Transform& Child(const ToolDesk& desk, std::string_view path) {
        kiln::Transform* found = desk.transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found == nullptr ? desk.transform() : *found;
    }

    // The names come in sibling order, so comparing the lists also checks the order in which the
    // children were made and that there are no others.
    static std::vector<std::string> ChildNames(const kiln::Transform& parent) {
        std::vector<std::string> names;
        for (const kiln::Transform* child : parent.children()) {
            names.push_back(child->gameObject().name());
        }
        return names;
    }

    // The errors a step was meant to log, taken out of the run's faults.
    std::vector<std::string> TakeFaults() { return std::exchange(faults_, {}); }

    // Added at the back, unlike a capture, which goes in at the front, so the records stand in the
    // order of the calls. The id takes the list's length before the push: the first record is
    // id-0.
    void AddEvidence(std::string type) {
        Evidence evidence;
        evidence.id = "id-" + std::to_string(save().gameData.deskEvidence.size());
        evidence.type = std::move(type);
        save().gameData.deskEvidence.push_back(std::move(evidence));
    }

    // A placed live camera with its own picture, as the monitor reads it.
    Equipment& StubCamera(int width, int height) {
        // This is a bare object with the live camera flag and a picture of a known size, without
        // the rest of the camera template. Its position in placedCameras is its number on the
        // monitor, counted from 1 there.
        kiln::GameObject& object = engine().CreateObject("Stub camera");
        auto& camera = object.AddComponent<Equipment>();
        camera.liveCamera = true;
        kiln::GameObject& picture = engine().CreateUiObject("Picture");
        auto& image = picture.AddComponent<kiln::ui::RawImage>();
        image.SetTexture(engine().CreateAsset<kiln::Texture2D>(engine(), width, height));
        camera.cameraImage = image;
        hub().placedCameras.emplace_back(camera);
        return camera;
    }
};

TEST_F(ToolDeskTest, EachSkinOfTheCatalogueBuildsItsOwnDesk) {
    // The expected values are parsed from the same text the desk is built from, so the test
    // follows the catalogue's entries instead of repeating them.
    const std::optional<DeskSkinLibrary> library = DeskSkinLibrary::Parse(save().shopCatalogJson);
    ASSERT_TRUE(library);
    ASSERT_EQ(library->skin.size(), 3u);
    std::vector<glm::vec3> emfSpots;
    for (const DeskSkinData& skin : library->skin) {
        SCOPED_TRACE(skin.id);
        ToolDesk& desk = Place(skin.id);
        // The size is the larger of the two floor extents; the height has no part in it. Other
        // tests use it as a distance.
        EXPECT_FLOAT_EQ(desk.size, std::max(skin.appearance.spaceSize.x, skin.appearance.spaceSize.z));
        std::vector<std::string> meshes;
        for (const DeskMeshEntry& entry : skin.appearance.meshes) {
            meshes.push_back(entry.mesh);
            kiln::Transform& part = Child(desk, "DeskModel/" + entry.mesh);
            auto* renderer = part.gameObject().GetComponent<kiln::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            EXPECT_EQ(renderer->mesh()->name(), entry.mesh);
            // The fallback would mean that the part's own material had not been found.
            EXPECT_NE(renderer->sharedMaterial(), engine().GetService<kiln::Resources>().fallbackMaterial());
            EXPECT_EQ(part.gameObject().tag(), "ToolDesk");
            // Just the entries marked for collision get a mesh collider; the others are only
            // drawn.
            EXPECT_EQ(part.gameObject().GetComponent<kiln::MeshCollider>() != nullptr, entry.collision);
        }
        EXPECT_EQ(ChildNames(Child(desk, "DeskModel")), meshes);
        // Model, five holders, twenty spawn points and the monitor, in the order they are made.
        std::vector<std::string> expected = {"DeskModel",       "Evidence1Holder", "Evidence2Holder",
                                             "Evidence3Holder", "Evidence4Holder", "Evidence5Holder"};
        expected.insert(expected.end(), kSpawnNames.begin(), kSpawnNames.end());
        expected.push_back("Monitor");
        EXPECT_EQ(ChildNames(desk.transform()), expected);
        // The desk's own record of what it made has to agree with its children: 1 model, 5
        // holders, 20 spawn points and 1 monitor are 27.
        EXPECT_EQ(desk._generatedDeskObjects.size(), expected.size());
        const glm::vec3 emf = skin.equipment_spawns.emf.position.ToVector3();
        EXPECT_EQ(desk.EMFSpawn->transform().localPosition(), emf);
        EXPECT_EQ(desk.evidence3Holder->transform().localRotation(),
                  skin.evidence_3_spawn.rotation.ToEuler());
        emfSpots.push_back(emf);
        // The monitor with its pictures, caption and buttons, and the computer on its canvas.
        ASSERT_TRUE(desk.cameraImage && desk.renderImage && desk.detectionImage && desk.cameraLabel);
        ASSERT_TRUE(desk.cameraFitter && desk.renderFitter && desk.detectionFitter);
        ASSERT_TRUE(desk.prevButton && desk.nextButton);
        EXPECT_EQ(desk.prevButton->name(), "Prev Camera");
        EXPECT_NE(Child(desk, "Monitor/MonitorCanvas").gameObject().GetComponent<Computer>(), nullptr);
        // A kinematic body is moved by code and not by forces, so a knock cannot push the desk or
        // what stands on it.
        auto* body = desk.gameObject().GetComponent<kiln::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic());
        EXPECT_TRUE(body->interpolate());
        EXPECT_TRUE(body->continuousCollision());
        // The desk is removed, with a frame for it to go, before the next skin is placed.
        engine().Destroy(desk.gameObject());
        Frames(1);
    }
    // The spots differ from one skin to the next, so a desk built with its neighbour's poses would
    // have failed above.
    EXPECT_NE(emfSpots[0], emfSpots[1]);
    EXPECT_NE(emfSpots[1], emfSpots[2]);
}

TEST_F(ToolDeskTest, AnotherCatalogueTextGivesAnotherDesk) {
    // The text changes under the same skin id, so a desk built from anything but the save's text
    // would not match. Coordinates that are left out count as 0: the bell's lone x of -1 becomes
    // (-1, 0, 0).
    save().shopCatalogJson = R"({"skin": [{"id": "desk_basic", "appearance": {
        "model": "Assets/Resources/desks/desk_lab.gltf", "modelScale": 0.5, "modelOffset": {"y": 0.1},
        "spaceSize": {"x": 1.5, "z": 0.8},
        "meshes": [{"mesh": "BenchTop", "material": "Assets/Resources/desks/desk_lab/Zinc.mat"}]},
        "evidence_2_spawn": {"position": {"x": 0.3, "y": 1, "z": 0}, "rotation": {"y": 90}},
        "equipment_spawns": {"bell": {"position": {"x": -1}}}}]})";
    ToolDesk& desk = Place("desk_basic");
    // The larger of 1.5 and 0.8.
    EXPECT_FLOAT_EQ(desk.size, 1.5f);
    EXPECT_EQ(ChildNames(Child(desk, "DeskModel")), std::vector<std::string>{"BenchTop"});
    EXPECT_EQ(Child(desk, "DeskModel").localScale(), glm::vec3(0.5f));
    EXPECT_EQ(Child(desk, "DeskModel").localPosition(), glm::vec3(0, 0.1f, 0));
    EXPECT_EQ(desk.evidence2Holder->transform().localPosition(), glm::vec3(0.3f, 1, 0));
    EXPECT_EQ(desk.bellSpawn->transform().localPosition(), glm::vec3(-1, 0, 0));
    // The poses the text leaves out stand at the desk's origin.
    EXPECT_EQ(desk.EMFSpawn->transform().position(), desk.transform().position());
    // The holder's rotation is 90 degrees about y, which turns forward from the z axis to the x
    // axis. This shows that the angles in the text are degrees and which way they turn.
    const glm::vec3 forward = desk.evidence2Holder->transform().forward();
    EXPECT_NEAR(forward.x, 1, 1e-5f);
    EXPECT_NEAR(forward.z, 0, 1e-5f);
}

TEST_F(ToolDeskTest, ASkinThatCannotBeHadLeavesABareDeskThatRunsQuietly) {
    struct Case {
        const char* catalog;
        const char* skin;
        const char* error;
    };
    // A text that breaks off and a well-formed one without skins give the same error. The last
    // case has the right letters in the wrong case, so ids have to match exactly.
    const std::vector<Case> cases = {
        {"", "desk_basic", "ToolDesk.LoadDeskSkin: skinJson is not assigned in the Inspector."},
        {"{\"skin\": [", "desk_basic", "ToolDesk.LoadDeskSkin: Could not parse any skin entries from JSON."},
        {R"({"skin": []})", "desk_basic",
         "ToolDesk.LoadDeskSkin: Could not parse any skin entries from JSON."},
        {R"({"skin": [{"id": "desk_basic"}]})", "Desk_Basic",
         "ToolDesk.LoadDeskSkin: No skin with id 'Desk_Basic' found."},
    };
    // The save holds purchases and a photo that a complete desk would set out, so the empty lists
    // checked below are the bare desk's doing and not for want of anything to show.
    save().gameData.purchasedShopItems = {"emf", "candles"};
    AddEvidence("photo");
    hub().placedCameras.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        save().shopCatalogJson = c.catalog;
        ToolDesk& desk = Place(c.skin);
        // Taking the faults also empties the list, so the second check further down sees just what
        // the frames and calls in between logged.
        EXPECT_EQ(TakeFaults(), std::vector<std::string>{c.error});
        // The failure comes before the first child is made, so the desk is not left half built: it
        // has no children, no body and no references to holders, spawn points or the monitor.
        EXPECT_EQ(desk.transform().childCount(), 0u);
        EXPECT_EQ(desk.gameObject().GetComponent<kiln::Rigidbody>(), nullptr);
        EXPECT_FALSE(desk.evidence1Holder || desk.EMFSpawn || desk.cameraLabel);
        Frames(3);
        // These calls work on the monitor and the holders, none of which exist here, and have to
        // pass without an error.
        desk.ChangeCamera(1);
        desk.UpdateEvidence();
        Frames(1);
        EXPECT_TRUE(desk.evidences.empty());
        EXPECT_TRUE(engine().FindGameObjectsWithTag("Equipment").empty());
        EXPECT_EQ(TakeFaults(), std::vector<std::string>{});
        engine().Destroy(desk.gameObject());
        Frames(1);
    }
}

TEST_F(ToolDeskTest, MissingMeshesAndMaterialsAreReportedAndTheRestIsBuilt) {
    // Two of the names are not in the model, and the one that is asks for a material that does not
    // exist.
    save().shopCatalogJson = R"({"skin": [{"id": "desk_basic", "appearance": {
        "model": "desks/desk_basic.gltf", "modelScale": 1,
        "meshes": [{"mesh": "Nowhere"}, {"mesh": "DeskTop", "material": "Assets/Resources/desks/none.mat"},
                   {"mesh": "deskframe"}]}}]})";
    ToolDesk& desk = Place("desk_basic");
    // A missing mesh is an error and its part is left out. A missing material is just logged, and
    // its part is built with the fallback.
    EXPECT_EQ(TakeFaults(),
              (std::vector<std::string>{"ToolDesk: No mesh named 'Nowhere' found in 'desks/desk_basic'.",
                                        "ToolDesk: No mesh named 'deskframe' found in 'desks/desk_basic'."}));
    EXPECT_TRUE(Logged("ToolDesk: Material not found at 'desks/none'. Using Standard fallback."));
    // The model's path, written without the prefix, was still loaded as written less its extension.
    EXPECT_NE(std::find_if(lines_.begin(), lines_.end(),
                           [](const std::string& line) {
                               return line.find("'desks/desk_basic.gltf' does not start with") !=
                                      std::string::npos;
                           }),
              lines_.end());
    EXPECT_EQ(ChildNames(Child(desk, "DeskModel")), std::vector<std::string>{"DeskTop"});
    auto* top = Child(desk, "DeskModel/DeskTop").gameObject().GetComponent<kiln::MeshRenderer>();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->sharedMaterial(), engine().GetService<kiln::Resources>().fallbackMaterial());
    // One reference from each later group, holders, spawn points and monitor, shows that building
    // went on past the missing parts.
    EXPECT_TRUE(desk.evidence5Holder && desk.camera4Spawn && desk.cameraLabel);

    // A skin with no meshes at all gives an empty model and nothing to report.
    save().shopCatalogJson =
        R"({"skin": [{"id": "desk_basic", "appearance": {"model": "Assets/Resources/desks/desk_trunk.gltf"}}]})";
    ToolDesk& empty = Place("desk_basic");
    // The empty model object is made all the same, so paths through DeskModel still resolve.
    EXPECT_EQ(Child(empty, "DeskModel").childCount(), 0u);
    EXPECT_TRUE(empty.evidence1Holder);
}

TEST_F(ToolDeskTest, PropsStandOnTheFiveNewestEvidencesAndHoldTheirIds) {
    // Seven records for five holders: the last two photos get no prop.
    for (const char* type : {"sound", "video", "photo", "video", "sound", "photo", "photo"}) {
        AddEvidence(type);
    }
    ToolDesk& desk = Place("desk_basic");
    ASSERT_EQ(desk.evidences.size(), 5u);
    // Holder i belongs to prop i as long as every record before it yields a prop, as here.
    const std::vector<const kiln::Ref<kiln::GameObject>*> holders = {
        &desk.evidence1Holder, &desk.evidence2Holder, &desk.evidence3Holder, &desk.evidence4Holder,
        &desk.evidence5Holder};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const kiln::GameObject& prop = *desk.evidences[i];
        EXPECT_EQ(prop.transform().parent(), &(*holders[i])->transform());
        EXPECT_EQ(prop.tag(), "Media");
        const std::string& type = save().gameData.deskEvidence[i].type;
        const std::string& id = save().gameData.deskEvidence[i].id;
        // Each prop must have the one media component that fits its record's type and neither of
        // the other two; the id is then read from whichever is there.
        const auto* photo = prop.GetComponentInChildren<PhotoMedia>(true);
        const auto* video = prop.GetComponentInChildren<VideoMedia>(true);
        const auto* sound = prop.GetComponentInChildren<SoundMedia>(true);
        EXPECT_EQ(photo != nullptr, type == "photo");
        EXPECT_EQ(video != nullptr, type == "video");
        EXPECT_EQ(sound != nullptr, type == "sound");
        EXPECT_EQ(photo ? photo->myEvidence : video ? video->myEvidence : sound ? sound->myEvidence : "", id);
    }
    // The photo at index 2 lies on the third holder.
    EXPECT_EQ(desk.evidences[2]->transform().parent()->gameObject().name(), "Evidence3Holder");
    // A rebuild replaces the props; an unknown type gets none.
    save().gameData.deskEvidence.erase(save().gameData.deskEvidence.begin(),
                                       save().gameData.deskEvidence.begin() + 5);
    // Erasing five leaves the last two photos, and the blank record goes in front of them, so the
    // list now holds three.
    save().gameData.deskEvidence.insert(save().gameData.deskEvidence.begin(), Evidence{});
    // Held as a Ref, which turns false when the old prop is destroyed.
    const kiln::Ref<kiln::GameObject> old = desk.evidences[0];
    desk.UpdateEvidence();
    Frames(1);
    EXPECT_FALSE(old);
    ASSERT_EQ(desk.evidences.size(), 2u);
    // The blank record keeps its place without a prop: the first holder stays empty, and the two
    // photos stand on the second and third.
    EXPECT_EQ(desk.evidences[0]->transform().parent(), &desk.evidence2Holder->transform());
}

TEST_F(ToolDeskTest, BoughtItemsAppearOnTheirSpawnPointsOnce) {
    ToolDesk& desk = Place("desk_basic");
    Settle();  // the placed game's own write lands first, so the purchases below stay
    EXPECT_TRUE(engine().FindGameObjectsWithTag("Equipment").empty());
    // The purchases are written straight into the save; the desk has to notice them in the next
    // frame without being told.
    save().gameData.purchasedShopItems = {"candles", "clipboardupgrade1"};
    Frames(1);
    const std::vector<kiln::GameObject*> items = engine().FindGameObjectsWithTag("Equipment");
    ASSERT_EQ(items.size(), 5u);
    // Two purchases make five items: the candles bring three candles and the lighter, the
    // clipboard upgrade a second clipboard. The clipboard comes first though it is listed second,
    // so the order is the desk's own and not that of buying.
    const std::vector<std::pair<std::string, kiln::Ref<kiln::GameObject>>> expected = {
        {"Clipboard", desk.clipboard2Spawn},
        {"Candle", desk.candle1Spawn},
        {"Candle", desk.candle2Spawn},
        {"Candle", desk.candle3Spawn},
        {"Lighter", desk.lighterSpawn}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(items[i]->name(), expected[i].first);
        const auto* equipment = items[i]->GetComponent<Equipment>();
        ASSERT_NE(equipment, nullptr);
        EXPECT_EQ(equipment->mySpawn, expected[i].second);
        EXPECT_EQ(items[i]->transform().position(), expected[i].second->transform().position());
        // Items take their spawn point's position but do not hang under it or the desk, so they do
        // not move along with either.
        EXPECT_EQ(items[i]->transform().parent(), nullptr);
    }
    EXPECT_TRUE(items[0]->GetComponent<Equipment>()->clipboard);
    EXPECT_TRUE(items[4]->GetComponent<Equipment>()->lighter);
    // Each candle carries its flickering flame over the wick, unlit until the candle is lit; the lighter
    // knows its own flame.
    for (std::size_t i = 1; i <= 3; ++i) {
        const Equipment& candle = *items[i]->GetComponent<Equipment>();
        ASSERT_TRUE(candle.flame) << i;
        EXPECT_TRUE(candle.flame->flame1 && candle.flame->flame1->sprite()) << i;
        EXPECT_TRUE(candle.flame->flame2 && candle.flame->flame2->sprite()) << i;
        EXPECT_FALSE(candle.flame->gameObject().activeInHierarchy()) << i;
        // The flame's topmost parent is the candle itself, so it goes wherever the candle is
        // carried.
        EXPECT_EQ(&candle.flame->transform().root(), &items[i]->transform()) << i;
    }
    EXPECT_TRUE(items[4]->GetComponent<Equipment>()->lighterFlame);
    for (const kiln::GameObject* item : items) {
        EXPECT_TRUE(item->GetComponent<Equipment>()->mySoundPrefab) << item->name() << " has its clatter";
    }
    // The flags say which purchases have already been set out. The first clipboard is not among
    // these purchases, so its flag has to stay down.
    EXPECT_TRUE(desk.candlesSpawned && desk.clipboard2Spawned && !desk.clipboard1Spawned);
    EXPECT_EQ(desk.prevShopAmt, 2);
    save().gameData.purchasedShopItems.push_back("emf");
    // One more purchase and two frames take the count from five to exactly six, so the candles,
    // lighter and clipboard are not made a second time.
    Frames(2);
    ASSERT_EQ(engine().FindGameObjectsWithTag("Equipment").size(), 6u);
    EXPECT_TRUE(engine().FindGameObjectsWithTag("Equipment").back()->GetComponent<Equipment>()->emf);
}

TEST_F(ToolDeskTest, ASkinSavedWithoutReloadingLeavesTheStandingDeskAsItWas) {
    SkipPrompts();
    ToolDesk& desk = Place("desk_basic");
    Frames(1);
    // The names are copied now, so that they can be compared after the skin has been saved.
    std::vector<std::string> meshes;
    for (const kiln::Ref<kiln::Drawable>& renderer : desk.renderers) {
        meshes.push_back(renderer->gameObject().name());
    }
    ASSERT_FALSE(meshes.empty());
    save().gameData.purchasedShopItems.push_back("desk_trunk");
    phone().SetCurrentMenu("skins");
    Frames(1);
    auto* picker = phone().skinsUI->GetComponent<SkinsUI>();
    ASSERT_NE(picker, nullptr);
    // The choice is set directly, without a press on the picker. SaveAndClose then writes it to
    // the save and returns the phone to its default menu.
    picker->selectedDeskSkin = "desk_trunk";
    picker->SaveAndClose();
    Frames(2);
    EXPECT_EQ(save().gameData.skins.desk, "desk_trunk");
    EXPECT_EQ(phone().currentMenu, "default");
    // The same desk stands, with the same model parts: the new skin waits for the next desk.
    ASSERT_EQ(engine().FindObjectsOfType<ToolDesk>().size(), 1u);
    std::vector<std::string> now;
    for (const kiln::Ref<kiln::Drawable>& renderer : desk.renderers) {
        // A Ref that had turned false would mean that the part was destroyed, and reading its name
        // would fail.
        ASSERT_TRUE(renderer);
        now.push_back(renderer->gameObject().name());
    }
    EXPECT_EQ(now, meshes);
}

TEST_F(ToolDeskTest, TheMonitorStepsThroughThePlacedCameras) {
    ToolDesk& desk = Place("desk_basic");
    hub().placedCameras.clear();
    Frames(1);
    EXPECT_EQ(desk.cameraLabel->text(), "NO SIGNAL...");
    EXPECT_FALSE(desk.cameraImage->gameObject().activeSelf());
    // With no cameras there is nothing to wrap around, so a step either way has to leave the index
    // at 0 rather than at -1 or 1.
    desk.ChangeCamera(-1);
    EXPECT_EQ(desk.currentCameraViewing, 0);
    desk.ChangeCamera(1);
    EXPECT_EQ(desk.currentCameraViewing, 0);

    StubCamera(160, 120);
    StubCamera(100, 100);
    Equipment& third = StubCamera(200, 100);
    // One step back from 0 wraps to the last of the three, index 2, which the caption counts as
    // camera 3.
    desk.ChangeCamera(-1);
    EXPECT_EQ(desk.currentCameraViewing, 2);
    // The step changes the index at once; the caption, picture and fitters are checked after a
    // frame has passed.
    Frames(1);
    EXPECT_EQ(desk.cameraLabel->text(), ">>> CAMERA 3 <<<");
    EXPECT_TRUE(desk.cameraImage->gameObject().activeSelf());
    EXPECT_EQ(desk.cameraImage->texture(), third.cameraImage->texture());
    // The fitters take the shape of the shown picture, here 200 by 100. It is the only stub with
    // that ratio, so a fitter still set for another camera would be seen.
    EXPECT_FLOAT_EQ(desk.cameraFitter->aspectRatio(), 2);
    EXPECT_FLOAT_EQ(desk.detectionFitter->aspectRatio(), 2);
    desk.ChangeCamera(1);
    EXPECT_EQ(desk.currentCameraViewing, 0);
    Frames(1);
    EXPECT_EQ(desk.cameraLabel->text(), ">>> CAMERA 1 <<<");
    EXPECT_FLOAT_EQ(desk.cameraFitter->aspectRatio(), 160.0f / 120.0f);

    // The buttons step back and forward by one.
    desk.prevButton->GetComponent<kiln::ui::Button>()->Press();
    // Back from 0 wraps to 2, and the forward press below wraps from 2 to 0.
    EXPECT_EQ(desk.currentCameraViewing, 2);
    desk.nextButton->GetComponent<kiln::ui::Button>()->Press();
    EXPECT_EQ(desk.currentCameraViewing, 0);

    // The camera being shown goes back to the desk: the next frame shows the first.
    desk.ChangeCamera(-1);
    // The index is 2 but the list now has two entries, so the desk has to go back to 0 before it
    // reads a camera.
    hub().placedCameras.pop_back();
    Frames(1);
    EXPECT_EQ(desk.currentCameraViewing, 0);
    EXPECT_EQ(desk.cameraLabel->text(), ">>> CAMERA 1 <<<");

    // Looking away hides the model, pictures, caption, buttons and holders: the desk now stands well behind
    // the player, farther than its own size.
    const kiln::Transform& eye = hub().activeCamera->transform();
    desk.transform().SetPosition(eye.position() - eye.forward() * (desk.size + 5));
    Frames(2);
    EXPECT_FALSE(hub().playerViewingToolDesk);
    EXPECT_FALSE(desk.cameraLabel->gameObject().activeSelf());
    EXPECT_FALSE(desk.prevButton->activeSelf());
    EXPECT_FALSE(desk.evidence1Holder->activeSelf());
    // The model's parts are hidden by switching off their renderers, while the caption, button and
    // holder above are made inactive as objects.
    for (const kiln::Ref<kiln::Drawable>& renderer : desk.renderers) {
        EXPECT_FALSE(renderer->enabled());
    }
}

TEST_F(ToolDeskTest, TheDeskRecordsWhereItsGameBeganAndReseatsOnlyOnAScannedSurface) {
    ToolDesk& desk = Place("desk_basic");
    const kiln::Camera* eye = engine().GetService<kiln::Renderer>().mainCamera();
    ASSERT_NE(eye, nullptr);
    // Nothing has moved the camera since the desk was placed, so its position now is still the one
    // the desk recorded.
    EXPECT_EQ(desk.locationStartPosition, eye->transform().position());
    // The desk is reseated in this test with the player's setting for placement adjustment on.
    save().settingData.deskPlacementAdjust = true;
    // Far below the room nothing scanned lies within 4 m under the raised point.
    desk.transform().SetPosition({0, -20, 0});
    Frames(10);
    EXPECT_EQ(desk.transform().position(), glm::vec3(0, -20, 0));
    // The box is 1 high and centred at -21.5, so its top is at -21, one below the desk and within
    // reach. The desk has to come down to that top face, not to the box's centre.
    kiln::GameObject& floor = engine().CreateObject("Scanned floor");
    // The layer is what marks the box as a scanned surface.
    floor.SetLayer(GameLayers::kARMesh);
    floor.transform().SetPosition({0, -21.5f, 0});
    floor.AddComponent<kiln::BoxCollider>().SetSize({4, 1, 4});
    Frames(10);
    EXPECT_NEAR(desk.transform().position().y, -21, 1e-3f);
}

TEST_F(ToolDeskTest, TheDeskHoldsOneAnchorAndTheDevicePlaceItWasMadeAt) {
    ToolDesk& desk = Place("desk_basic");
    // The session may have no location; the desk then has to keep 0 for both values. The fix is
    // narrowed to float below so that it can be compared exactly with what the desk stores.
    const std::optional<kiln::LocationInfo> fix = engine().GetService<kiln::ArSession>().lastKnownLocation();
    EXPECT_EQ(desk.locationStartLat, fix ? static_cast<float>(fix->latitude) : 0.0f);
    EXPECT_EQ(desk.locationStartLon, fix ? static_cast<float>(fix->longitude) : 0.0f);
    const auto anchors = [&desk] { return desk.gameObject().GetComponents<kiln::ArAnchor>().size(); };
    EXPECT_EQ(anchors(), 1u);
    // A fresh anchor replaces the old one, which is still there, going, in this frame.
    desk.CreateAnchor();
    // Two for the moment: the old anchor is marked to go but is still counted until the frame
    // ends.
    EXPECT_EQ(anchors(), 2u);
    Frames(1);
    EXPECT_EQ(anchors(), 1u);
    desk.RemoveAnchor();
    // Removal waits for the end of the frame as well, so the count is taken after one.
    Frames(1);
    EXPECT_EQ(anchors(), 0u);
}

TEST_F(ToolDeskTest, EquipmentAndPropTemplatesCarryTheirKindsCollidersAndTags) {
    struct Case {
        const char* name;
        // Points to the flag that the named template has to set, which lets one loop check all ten
        // kinds.
        bool Equipment::*kind;
    };
    const std::vector<Case> cases = {{"Clipboard", &Equipment::clipboard},
                                     {"Motion", &Equipment::motion},
                                     {"EMF", &Equipment::emf},
                                     {"Candle", &Equipment::candle},
                                     {"Lighter", &Equipment::lighter},
                                     {"Compass", &Equipment::compass},
                                     {"Dowsing", &Equipment::dowsing},
                                     {"Bell", &Equipment::bell},
                                     {"UV", &Equipment::uv},
                                     {"LiveCamera", &Equipment::liveCamera}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kiln::GameObject& item =
            engine().Instantiate(engine().GetTemplate(c.name), {0, 5, 0}, glm::quat(1, 0, 0, 0));
        EXPECT_EQ(item.name(), c.name);
        EXPECT_EQ(item.tag(), "Equipment");
        EXPECT_EQ(item.layer(), GameLayers::kEquipment);
        const auto* equipment = item.GetComponent<Equipment>();
        ASSERT_NE(equipment, nullptr);
        EXPECT_TRUE(equipment->*c.kind);
        // Each flag adds 0 or 1, so a sum of 1 means that the flag checked above is the only one
        // set.
        EXPECT_EQ(equipment->clipboard + equipment->motion + equipment->emf + equipment->candle +
                      equipment->lighter + equipment->compass + equipment->dowsing + equipment->bell +
                      equipment->uv + equipment->liveCamera,
                  1);
        EXPECT_FALSE(equipment->renderers.empty());
        // The list holds the item's solid collider alone. The trigger sphere found below is a
        // collider too but must not be in it.
        ASSERT_EQ(equipment->colliders.size(), 1u);
        EXPECT_EQ(&equipment->colliders[0]->gameObject(), &item);
        EXPECT_FALSE(equipment->colliders[0]->isTrigger());
        ASSERT_TRUE(equipment->rb);
        // A new item is frozen, so it does not fall from its spawn point.
        EXPECT_TRUE(equipment->rb->frozen());
        const std::vector<kiln::SphereCollider*> sensors =
            item.GetComponentsInChildren<kiln::SphereCollider>(true);
        ASSERT_EQ(sensors.size(), 1u);
        EXPECT_TRUE(sensors[0]->isTrigger());
        EXPECT_NE(&sensors[0]->gameObject(), &item);
        // The sensor has an object of its own, so it can differ from the item in layer and tag.
        // Raycasts skip this layer, so a ray at the item meets the solid collider and not the
        // sphere.
        EXPECT_EQ(sensors[0]->gameObject().layer(), engine().layers().NameToLayer("Ignore Raycast"));
        EXPECT_EQ(sensors[0]->gameObject().tag(), "Untagged");
    }
    for (std::string_view prop :
         {DeskTemplates::kPhotograph, DeskTemplates::kDvd, DeskTemplates::kCassette}) {
        SCOPED_TRACE(prop);
        kiln::GameObject& media =
            engine().Instantiate(engine().GetTemplate(prop), {0, 5, 0}, glm::quat(1, 0, 0, 0));
        EXPECT_EQ(media.tag(), "Media");
        // The props share the desk's layer, not the equipment's, and are told apart from the desk
        // by their tag.
        EXPECT_EQ(media.layer(), GameLayers::kToolDesk);
        EXPECT_NE(media.GetComponent<kiln::BoxCollider>(), nullptr);
        // The media component has to be on the prop's own object, the one that also carries the
        // collider and the tag.
        EXPECT_TRUE(media.GetComponent<PhotoMedia>() || media.GetComponent<VideoMedia>() ||
                    media.GetComponent<SoundMedia>());
    }
}

}  // namespace
}  // namespace wispdeck
