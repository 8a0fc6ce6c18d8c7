/*
 * Loads the game's packaged content through the engine's resources and checks that names used in
 * one place exist in another: the catalogue's skins against their models, meshes and materials,
 * the equipment and props against their part names, and the shop's icon lists against the sprites.
 * The order of loading matters for meshes, which are found under their model's path once that
 * model has been loaded. Json, ResourcePath and MaterialNames turn the stored forms into values
 * the tests can compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavLoader.h"
#include "engine/core/Engine.h"
#include "engine/io/JsonDocument.h"
#include "engine/render/ContentFolder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextAsset.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

// The packaged content as the game loads it: through kiln's resources, from the source tree's data folder.
class DeskContentTest : public kiln::testing::KilnTest {
protected:
    DeskContentTest()
        : resources(
              engine().Install(std::make_unique<kiln::Resources>(engine(), kiln::ContentFolder::BuiltIn()))) {
        // The loader has to be registered before the first AudioClip is asked for, so it is done
        // here for every test.
        kiln::RegisterWavLoader(resources);
    }

    kiln::OrderedJson Json(std::string_view path) {
        kiln::Ref<kiln::TextAsset> text = resources.Load<kiln::TextAsset>(path);
        EXPECT_TRUE(text) << path;
        std::optional<kiln::OrderedJson> json = kiln::ParseJsonDocument(text ? text->text() : "");
        EXPECT_TRUE(json) << path;
        // On a failure the caller gets an empty object and carries on, with the failure already
        // recorded. The tests therefore check with contains() before they index into the result.
        return json.value_or(kiln::OrderedJson::object());
    }

    // The catalogue writes "Assets/Resources/" + resource path + extension.
    static std::string ResourcePath(std::string path) {
        constexpr std::string_view kPrefix = "Assets/Resources/";
        EXPECT_TRUE(path.starts_with(kPrefix)) << path;
        // The erase removes 17 characters whether or not the prefix matched, so the result means
        // something only when the check above passed.
        path.erase(0, kPrefix.size());
        // Only the text after the last dot is dropped: "desks/desk_basic/Birch.mat" becomes
        // "desks/desk_basic/Birch". A dot in a folder's name would be taken as the cut when the
        // file itself has no extension.
        const std::size_t dot = path.rfind('.');
        return dot == std::string::npos ? path : path.substr(0, dot);
    }

    // The lists meshes and meshMaterials run in parallel, so index i means the same mesh in both.
    // An empty material slot yields an empty name rather than being skipped, which keeps each
    // later name at its slot number.
    std::vector<std::string> MaterialNames(const kiln::Model& model, std::string_view mesh) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < model.meshes.size(); ++i) {
            if (model.meshes[i]->name() == mesh) {
                for (const kiln::Ref<kiln::Material>& material : model.meshMaterials[i]) {
                    names.push_back(material ? material->name() : "");
                }
            }
        }
        return names;
    }

    kiln::Resources& resources;
};

TEST_F(DeskContentTest, EverySkinLoadsItsMeshesAndMaterialsFromItsModel) {
    const kiln::OrderedJson catalog = Json("catalog");
    ASSERT_TRUE(catalog.contains("skin"));
    ASSERT_GE(catalog["skin"].size(), 3u);
    for (const kiln::OrderedJson& skin : catalog["skin"]) {
        SCOPED_TRACE(skin["id"].get<std::string>());
        const kiln::OrderedJson& appearance = skin["appearance"];
        const std::string model = ResourcePath(appearance["model"].get<std::string>());
        // Loading the model registers its meshes and materials under its path.
        ASSERT_TRUE(resources.Load<kiln::Model>(model));
        for (const kiln::OrderedJson& entry : appearance["meshes"]) {
            const std::string name = entry["mesh"].get<std::string>();
            kiln::Ref<kiln::Mesh> mesh = resources.Load<kiln::Mesh>(model + "/" + name);
            ASSERT_TRUE(mesh) << name;
            EXPECT_EQ(mesh->name(), name);
            EXPECT_GT(mesh->triangleCount(), 0u);
            kiln::Ref<kiln::Material> material =
                resources.Load<kiln::Material>(ResourcePath(entry["material"].get<std::string>()));
            // A plain null check would not tell a real material from the fallback one, so the
            // comparison is with the fallback itself.
            EXPECT_NE(material, resources.fallbackMaterial()) << entry["material"];
        }
    }
}

TEST_F(DeskContentTest, EquipmentAndPropsCarryThePartsTheirComponentsLookFor) {
    struct Case {
        const char* model;
        std::vector<const char*> meshes;
    };
    const std::vector<Case> cases = {
        {"equipment/clipboard", {"Board", "Paper", "InkBottle", "InkContents"}},
        {"equipment/motion", {"Body", "Light"}},
        {"equipment/emf", {"Body", "Light1", "Light2", "Light3", "Light4", "Light5"}},
        {"equipment/candle", {"Wax", "Wick"}},
        {"equipment/lighter", {"Body", "Flame"}},
        {"equipment/compass", {"Case", "Needle"}},
        {"equipment/dowsing", {"Rod1", "Rod2"}},
        {"equipment/bell", {"Bell", "Clapper"}},
        {"equipment/uv", {"Body", "Beam"}},
        {"equipment/livecamera", {"Body", "Lens", "Light"}},
        {"props/photograph", {"Photograph"}},
        {"props/dvd", {"Disc"}},
        {"props/cassette", {"Cassette"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        kiln::Ref<kiln::Model> model = resources.Load<kiln::Model>(c.model);
        ASSERT_TRUE(model);
        for (const char* name : c.meshes) {
            // A part has to be reachable in two ways: as a node in the model's tree and as a mesh
            // resource under the model's path, such as "equipment/candle/Wick".
            ASSERT_NE(model->FindNode(name), nullptr) << name;
            EXPECT_TRUE(resources.Load<kiln::Mesh>(std::string(c.model) + "/" + name)) << name;
        }
    }
    const kiln::Ref<kiln::Model> photo = resources.Load<kiln::Model>("props/photograph");
    const kiln::Ref<kiln::Model> disc = resources.Load<kiln::Model>("props/dvd");
    ASSERT_TRUE(photo && disc);
    // The order counts as well as the names, because the position in this list is the material's
    // slot on the mesh.
    EXPECT_EQ(MaterialNames(*photo, "Photograph"), (std::vector<std::string>{"Card", "Photo", "Label"}));
    const std::vector<std::string> shots = MaterialNames(*disc, "Disc");
    // The exact size guards the indexing below. Slots 1 to 9 hold "Shot1" to "Shot9", so a shot's
    // number is also its slot; slots 0 and 10 are left for other materials.
    ASSERT_EQ(shots.size(), 11u);
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(shots[static_cast<std::size_t>(n)], "Shot" + std::to_string(n));
    }
    // Without texture coordinates a picture could not be laid out over the mesh.
    EXPECT_TRUE(photo->meshes.front()->hasUVs());
}

TEST_F(DeskContentTest, ShopArtFlamesAndSoundsLoad) {
    const kiln::OrderedJson icons = Json("shop/icons");
    for (const char* list : {"shopIcons", "skinIcons"}) {
        ASSERT_TRUE(icons.contains(list));
        // These entries are already resource paths, so they go to Load as they are, unlike the
        // catalogue's paths, which need ResourcePath first.
        for (const kiln::OrderedJson& path : icons[list]) {
            EXPECT_TRUE(resources.Load<kiln::Sprite>(path.get<std::string>())) << path;
        }
    }
    for (const char* path :
         {"shop/tick_on", "shop/tick_off", "shop/row", "equipment/flame_0", "equipment/flame_1",
          "equipment/flame_2", "equipment/flame_3", "phone/video", "phone/sound"}) {
        EXPECT_TRUE(resources.Load<kiln::Sprite>(path)) << path;
    }
    for (const char* path : {"sounds/click", "sounds/purchase", "sounds/close", "sounds/clatter"}) {
        kiln::Ref<kiln::AudioClip> clip = resources.Load<kiln::AudioClip>(path);
        // This has to be an ASSERT because the clip is dereferenced next. It ends the whole test,
        // so the remaining sounds are not tried.
        ASSERT_TRUE(clip) << path;
        EXPECT_LT(clip->length(), 1.0f) << path;
    }
}

}  // namespace
}  // namespace wispdeck
