/*
 * Covers the steps between the catalogue's text and a desk that can be built. Parse turns the text
 * into skin records with defaults for whatever is left out, Find picks a record by id, ToVector3
 * and ToEuler turn stored numbers into a pose, and ToResourcesPath turns an asset path into one
 * the resources accept. Parsing and the maths need no engine; only the path tests use the fixture,
 * for its log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/LogKind.h"
#include "scene/DeskSkinLibrary.h"
#include "scene/ToolDesk.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

// Compares axis by axis with a small tolerance, because turning a vector by a quaternion leaves
// rounding errors where the exact answer is 0 or 1.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(DeskSkinRecords, TheFirstEntryWithExactlyTheIdIsTheSkin) {
    const std::optional<DeskSkinLibrary> library = DeskSkinLibrary::Parse(R"({
        "category": [{"id": "equipment", "price": -1}],
        "skin": [
            {"id": "oak", "text": "OAK", "price": 100, "appearance": {"modelScale": 2}},
            {"id": "oak", "text": "LATER OAK", "appearance": {"modelScale": 3}},
            {"id": "Pine", "text": "PINE"}
        ]})");
    ASSERT_TRUE(library);
    // The count of 3 shows that Parse keeps duplicate ids and takes nothing from the "category"
    // section. Choosing between the two oaks is left to Find, which returns the one with scale 2
    // and not 3.
    ASSERT_EQ(library->skin.size(), 3u);
    const DeskSkinData* oak = library->Find("oak");
    ASSERT_NE(oak, nullptr);
    EXPECT_EQ(oak->text, "OAK");
    EXPECT_EQ(oak->appearance.modelScale, 2);
    // Ids are compared with their case, so "pine" does not find "Pine", and a miss gives a null
    // pointer.
    EXPECT_EQ(library->Find("pine"), nullptr);
    EXPECT_EQ(library->Find("OAK"), nullptr);
    EXPECT_NE(library->Find("Pine"), nullptr);
}

TEST(DeskSkinRecords, AbsentKeysKeepTheirDefaultsSoEveryPoseExists) {
    const std::optional<DeskSkinLibrary> library =
        DeskSkinLibrary::Parse(R"({"skin": [{"id": "bare", "appearance": {"meshes": [{"mesh": "Top"}]},
                                            "equipment_spawns": {"emf": {"position": {"y": 0.75}}}}]})");
    ASSERT_TRUE(library);
    const DeskSkinData& bare = library->skin.at(0);
    EXPECT_EQ(bare.appearance.model, "");
    // A missing scale comes out as 0, not 1, so code that uses the scale has to tell "not given"
    // from a real size.
    EXPECT_EQ(bare.appearance.modelScale, 0);
    ASSERT_EQ(bare.appearance.meshes.size(), 1u);
    EXPECT_FALSE(bare.appearance.meshes[0].collision);
    EXPECT_EQ(bare.appearance.meshes[0].material, "");
    // Only y is given in the text; x and z fall back to 0 one by one, so a partly written position
    // is still complete.
    ExpectNear(bare.equipment_spawns.emf.position.ToVector3(), {0, 0.75f, 0});
    // Every pose the entry leaves out sits at the desk's origin, unturned.
    for (const DeskSpawnData* pose :
         {&bare.monitor_spawn, &bare.evidence_5_spawn, &bare.equipment_spawns.camera_4,
          &bare.equipment_spawns.lighter, &bare.equipment_spawns.clipboard_1}) {
        ExpectNear(pose->position.ToVector3(), glm::vec3(0));
        // Exact equality holds here because zero angles have a sine of exactly 0 and a cosine of
        // exactly 1, which gives the identity quaternion without rounding.
        EXPECT_EQ(pose->rotation.ToEuler(), glm::quat(1, 0, 0, 0));
    }
}

TEST(DeskSkinRecords, ATextThatDoesNotParseOrHasNoSkinsGivesNothingToBuild) {
    EXPECT_FALSE(DeskSkinLibrary::Parse("{\"skin\": ["));
    EXPECT_FALSE(DeskSkinLibrary::Parse(""));
    // This is valid JSON, but its top level is a list and not an object, so it is refused like
    // broken text.
    EXPECT_FALSE(DeskSkinLibrary::Parse("[1, 2]"));
    const std::optional<DeskSkinLibrary> none = DeskSkinLibrary::Parse(R"({"equipment": []})");
    // An object without a "skin" section still parses. Callers thus have two cases to handle: no
    // library at all, and a library whose list is empty.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->skin.empty());
}

// The single-axis cases fix the sign of each turn and the combined ones fix the order. For (90,
// 90, 0), turning about y first would take forward to (1, 0, 0), which the turn about x leaves
// there, instead of the expected (0, -1, 0).
TEST(DeskSkinRecords, EulerAnglesTurnZThenXThenY) {
    struct Case {
        DeskVec3 angles;
        glm::vec3 from;
        glm::vec3 to;
    };
    const std::vector<Case> cases = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // a quarter turn about the vertical
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // about x: a positive pitch looks down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // about z
        // z first lifts right to up, which the turn about y then leaves alone; y first would give back.
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
        // x before y: forward goes down under x, and the turn about y keeps it down.
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angles.x << ", " << c.angles.y << ", " << c.angles.z);
        ExpectNear(c.angles.ToEuler() * c.from, c.to);
    }
    ExpectNear(DeskVec3{1.5f, -2, 0.25f}.ToVector3(), {1.5f, -2, 0.25f});
}

class ResourcesPathTest : public kiln::testing::KilnTest {};

TEST_F(ResourcesPathTest, ThePrefixAndTheExtensionAreCut) {
    struct Case {
        const char* path;
        const char* resource;
        bool warns;
    };
    // The prefix and the extension are handled independently. A path without the exact prefix,
    // including one that differs only in case, keeps its beginning and causes a warning, but still
    // loses its extension.
    const std::vector<Case> cases = {
        {"Assets/Resources/Desks/Oak/desk.fbx", "Desks/Oak/desk", false},
        {"Assets/Resources/desks/desk_basic/Birch.mat", "desks/desk_basic/Birch", false},
        {"Assets/Resources/desks/desk_lab", "desks/desk_lab", false},
        // Cut at the last dot anywhere, even one in a folder's name.
        {"Assets/Resources/desks/v1.2/desk", "desks/v1", false},
        {"Assets/Resources/desks/desk.tar.gz", "desks/desk.tar", false},
        {"desks/desk_trunk.gltf", "desks/desk_trunk", true},
        {"assets/resources/desks/desk_trunk.gltf", "assets/resources/desks/desk_trunk", true},
        {"", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Messages pile up over the whole loop, so each case compares the count before and after
        // the call to see whether it added a warning itself.
        const std::size_t before = messages().size();
        EXPECT_EQ(ToolDesk::ToResourcesPath(c.path, engine().log()), c.resource);
        const bool warned = messages().size() > before;
        EXPECT_EQ(warned, c.warns);
        if (warned) {
            EXPECT_EQ(messages().back().kind, kiln::LogKind::Warning);
            // The warning has to quote the offending path, so that the bad entry can be found from
            // the log alone.
            EXPECT_NE(messages().back().text.find("'" + std::string(c.path) + "'"), std::string::npos);
            EXPECT_NE(messages().back().text.find("does not start with 'Assets/Resources/'"),
                      std::string::npos);
        }
    }
}

}  // namespace
}  // namespace wispdeck
