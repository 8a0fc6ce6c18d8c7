/*
 * Loads rooms from JSON and builds one by hand, then checks what comes out: pieces, lights, start
 * pose, ray hits and refusals. The loading tests go through VirtualRoom::Load, which gives a room
 * or fills an error string. The ray test skips files and feeds vertices and indices straight to
 * AddPiece, so its answers can be worked out on paper.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "engine/ar/ObjectDetector.h"
#include "engine/ar/RoomRaycaster.h"
#include "engine/ar/VirtualRoom.h"
#include "engine/io/Files.h"
#include "engine/render/ContentFolder.h"
#include "tests/support/KilnTest.h"
#include "tests/support/TempFolder.h"

namespace kiln::testing {
namespace {

class RoomTest : public KilnTest {};

TEST_F(RoomTest, TheLivingRoomLoadsWithItsPiecesLightsAndStart) {
    std::string error;
    const std::optional<VirtualRoom> room =
        VirtualRoom::Load(engine(), ContentFolder::BuiltIn() / "rooms" / "living_room.json", error);
    ASSERT_TRUE(room) << error;
    EXPECT_EQ(room->pieces().size(), 19u);
    EXPECT_GT(room->triangleCount(), 5000u);
    std::set<std::string> categories;
    for (const RoomPiece& piece : room->pieces()) {
        EXPECT_FALSE(piece.category.empty()) << piece.name;
        EXPECT_GT(piece.triangleCount, 0u) << piece.name;
        categories.insert(piece.category);
    }
    for (const char* category : {"chair", "table", "tv", "plant", "couch", "book", "door", "floor"}) {
        EXPECT_TRUE(categories.contains(category)) << category;
    }
    // The index from FindPiece goes straight into pieces(), so the lines below rely on the room
    // having a piece of this name.
    const RoomPiece& table = room->pieces()[static_cast<std::size_t>(room->FindPiece("dining_table"))];
    EXPECT_NEAR(table.bounds.max().y, 0.75f, 1e-5f) << "positions are used as stored";
    EXPECT_NEAR(table.bounds.min().x, 1.45f, 1e-5f) << "x is not mirrored";
    ASSERT_EQ(room->lights().size(), 2u);
    EXPECT_EQ(room->lights()[1].kind, RoomLight::Kind::Point);
    EXPECT_EQ(room->startPosition(), glm::vec3(0, 1.4f, 0));
    EXPECT_EQ(room->north(), glm::vec3(0, 0, 1));
    // The room is still in scope here, so a count of zero means that it does not keep the model's
    // assets alive for its geometry.
    EXPECT_EQ(engine().LiveAssetCount("Mesh"), 0u) << "the model's assets are released once read";
    EXPECT_EQ(engine().LiveAssetCount("Model"), 0u);
}

TEST_F(RoomTest, RoomRaysMeetTrianglesFromTheFrontOnly) {
    VirtualRoom room;
    // A floor tile facing up, 1 m square at y = 0: cross(b - a, c - a) points up.
    room.AddPiece("tile", "floor", {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, {0, 1, 2, 0, 2, 3});
    // For triangle 0, b - a is (0, 0, 1) and c - a is (1, 0, 1), whose cross product is (0, 1, 0).
    // Swapping two indices would turn the tile over and make the downward ray below miss.
    ASSERT_EQ(room.FaceNormal(0), glm::vec3(0, 1, 0));
    const RoomRaycaster rays(room);
    // x equals z here, so the ray lands on the diagonal that both triangles share: a hit on an
    // edge counts.
    const std::optional<RoomHit> down = rays.Raycast({0.5f, 1, 0.5f}, {0, -1, 0}, 5);
    ASSERT_TRUE(down);
    EXPECT_FLOAT_EQ(down->distance, 1.0f);
    EXPECT_EQ(down->normal, glm::vec3(0, 1, 0));
    EXPECT_FALSE(rays.Raycast({0.5f, -1, 0.5f}, {0, 1, 0}, 5)) << "from below it is the back";
    EXPECT_FALSE(rays.Raycast({0.5f, 1, 0.5f}, {0, -1, 0}, 0.9f)) << "out of reach";
    EXPECT_FALSE(rays.Raycast({1.5f, 1, 0.5f}, {0, -1, 0}, 5)) << "beside it";
    EXPECT_FALSE(rays.Raycast({0.5f, 1, 0.5f}, {0, 0, 0}, 5)) << "no direction";
    EXPECT_TRUE(rays.Blocked({0.2f, 3, 0.2f}, {0.1f, -1, 0.1f}, 5));
}

TEST_F(RoomTest, ShellCategoriesAreNoObjectsToDetect) {
    for (const char* shell : {"floor", "wall", "ceiling", ""}) {
        EXPECT_FALSE(ObjectDetector::Detectable(shell)) << shell;
    }
    EXPECT_TRUE(ObjectDetector::Detectable("chair"));
}

}  // namespace
}  // namespace kiln::testing

namespace kiln::testing {
namespace {

// A room's text and the model it names are read within bounds; what is refused names the file and why.
TEST_F(RoomTest, ARoomNamingNoModelFileOrTooDeepIsRefusedWithItsReason) {
    TempFolder folder;
    const std::string room = (folder / "room.json").string();
    const struct {
        std::string json;
        std::string error;
    } cases[] = {
        {R"({"model":"."})", (folder / ".").string() + " is not a regular file"},
        {R"({"model":"deep.gltf"})", (folder / "deep.gltf").string() + " is nested deeper than 64 levels"},
        {std::string(100, '['), "room.json is no JSON object: the document is nested deeper than 64 levels"},
    };
    // The file has to exist before the loop, or the second case would fail for want of a model and
    // not reach the depth limit.
    ASSERT_TRUE(Files::WriteText(folder / "deep.gltf", "{\"extras\":" + std::string(100000, '[')));
    for (const auto& c : cases) {
        ASSERT_TRUE(Files::WriteText(room, c.json));
        // A fresh string for each case, so that a reason left by the one before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(VirtualRoom::Load(engine(), room, error).has_value());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // Opening a pipe for reading waits until someone writes to it, and nobody does here. The
    // loader has to look at the kind of file before it opens it, or this test would hang.
    ASSERT_EQ(::mkfifo((folder / "pipe.json").c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(VirtualRoom::Load(engine(), folder / "pipe.json", error).has_value());
    EXPECT_EQ(error, "cannot read " + (folder / "pipe.json").string() + ": " +
                         (folder / "pipe.json").string() + " is not a regular file");
}

}  // namespace
}  // namespace kiln::testing
