/*
 * Checks how the desk cursor takes its outline and plane size from the desk skin in the shop
 * catalogue. Each test writes a small catalogue as JSON text into the save manager, has the cursor
 * apply a skin id, directly or through Update, and reads the pieces' local positions back. Sizes
 * in the catalogue are half extents, while the plane is compared by its full width and depth. The
 * log lines kept by the base fixture tell a skin that merely has no size from a catalogue that
 * can't be read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Drawable.h"
#include "scene/ToolDeskCursor.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {
namespace {

// The game scene's cursor model: its outline's half extents are 0.3 m by 0.3 m and its plane mesh is
// 10 m across at a scale of 0.06.
class DeskCursor : public GameSceneTest {
protected:
    DeskCursor() {
        Frames(1);
        SkipPrompts();
    }

    ToolDeskCursor& cursor() { return *hub().toolDeskCursor; }
    glm::vec3 At(const kiln::Ref<kiln::Drawable>& piece) { return piece->transform().localPosition(); }
    glm::vec3 PlaneScale() { return cursor().plane->transform().localScale(); }

    // The skins text goes in unquoted and unchecked, so a test can pass something other than an
    // array to make the catalogue malformed.
    static std::string Catalogue(const std::string& skins) {
        return R"({"category":[],"equipment":[],"app":[],"upgrade":[],"skin":)" + skins + "}";
    }
    // Only x and z vary, since they set the footprint on the floor. The height is a fixed 0.4, and
    // the plane's y scale is expected to stay 1 whatever it is.
    static std::string Skin(const std::string& id, float x, float z) {
        return R"({"id":")" + id + R"(","appearance":{"spaceSize":{"x":)" + std::to_string(x) +
               R"(,"y":0.4,"z":)" + std::to_string(z) + "}}}";
    }

    bool Warned(const std::string& start) {
        // Searching backwards from position 0 can match only at the very start of a line, so this
        // is a prefix test.
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    }
};

TEST_F(DeskCursor, TheOutlineMovesOutToTheSkinsFootprintAndThePlaneFollows) {
    struct Case {
        const char* id;
        float x, z;          // the skin's half extents
        // A shift is the skin's half extent less the outline's own 0.3: for "wide" 0.6 - 0.3 = 0.3
        // and 0.45 - 0.3 = 0.15. Negative shifts pull the outline inwards.
        float a, b;          // the expected shifts sideways and in depth
        // Twice the half extents, so 0.6 gives 1.2. "speck" would give 0.002 and is held at 0.02.
        float width, depth;  // the plane across, metres
    };
    const Case cases[] = {
        {"wide", 0.6f, 0.45f, 0.3f, 0.15f, 1.2f, 0.9f},
        {"small", 0.1f, 0.2f, -0.2f, -0.1f, 0.2f, 0.4f},
        // Smaller than nothing: the plane stops at 2 cm across.
        {"speck", 0.001f, 0.0f, -0.299f, -0.3f, 0.02f, 0.02f},
    };
    std::string skins = "[";
    for (const Case& c : cases) {
        // The text is longer than its opening bracket from the second skin on, which is when a
        // comma is due.
        skins += std::string(skins.size() > 1 ? "," : "") + Skin(c.id, c.x, c.z);
    }
    save().shopCatalogJson = Catalogue(skins + "]");
    for (const Case& c : cases) {
        // The sizes are applied one after another on the same cursor, so each must be measured
        // from the original outline. Shifts added to the last ones would put "small" at -0.4
        // instead of -0.1.
        cursor().ApplyDeskSize(c.id);
        EXPECT_EQ(cursor().appliedDeskId, c.id);
        const glm::vec3 tl = At(cursor().TL);
        EXPECT_NEAR(tl.x, -0.3f - c.a, 1e-5f) << c.id;
        EXPECT_NEAR(tl.z, 0.3f + c.b, 1e-5f) << c.id;
        EXPECT_NEAR(At(cursor().BR).x, 0.3f + c.a, 1e-5f) << c.id;
        EXPECT_NEAR(At(cursor().BR).z, -0.3f - c.b, 1e-5f) << c.id;
        // The side middles move only away from their own side.
        EXPECT_NEAR(At(cursor().T).x, 0, 1e-6f) << c.id;
        EXPECT_NEAR(At(cursor().T).z, 0.3f + c.b, 1e-5f) << c.id;
        EXPECT_NEAR(At(cursor().B).z, -0.3f - c.b, 1e-5f) << c.id;
        EXPECT_NEAR(At(cursor().L).x, -0.3f - c.a, 1e-5f) << c.id;
        EXPECT_NEAR(At(cursor().R).z, 0, 1e-6f) << c.id;
        EXPECT_NEAR(At(cursor().R).x, 0.3f + c.a, 1e-5f) << c.id;
        EXPECT_EQ(At(cursor().TL).y, At(cursor().B).y) << "the outline keeps its height";
        // Scale times mesh size is the width in metres: 1.2 m on a 10 m mesh means a scale of
        // 0.12.
        EXPECT_NEAR(PlaneScale().x * cursor().planeMeshSize, c.width, 1e-5f) << c.id;
        EXPECT_NEAR(PlaneScale().z * cursor().planeMeshSize, c.depth, 1e-5f) << c.id;
        EXPECT_FLOAT_EQ(PlaneScale().y, 1) << c.id;
    }
}

TEST_F(DeskCursor, ASkinWithoutASizeKeepsTheLastOneAndIsNotReadAgainUntilTheSkinChanges) {
    save().shopCatalogJson = Catalogue("[" + Skin("wide", 0.6f, 0.45f) + R"(,{"id":"bare"}])");
    cursor().ApplyDeskSize("wide");
    const glm::vec3 wide = At(cursor().TL);
    // The cursor's frame, run by hand wherever the player looks.
    save().gameData.skins.desk = "unknown";
    cursor().Update();
    // The id is recorded even though no size was found. That is what keeps the next Update from
    // reading the catalogue again.
    EXPECT_EQ(cursor().appliedDeskId, "unknown");
    EXPECT_EQ(At(cursor().TL), wide);
    // The catalogue now knows it, but the cursor looks only when the skin changes.
    save().shopCatalogJson = Catalogue("[" + Skin("unknown", 0.2f, 0.2f) + "]");
    cursor().Update();
    EXPECT_EQ(At(cursor().TL), wide);
    // Changing to another id and back makes "unknown" a new skin again, so its size is now read
    // and the corner moves from -0.6 to -0.2.
    save().gameData.skins.desk = "bare";
    cursor().Update();
    EXPECT_EQ(At(cursor().TL), wide);
    save().gameData.skins.desk = "unknown";
    cursor().Update();
    EXPECT_NEAR(At(cursor().TL).x, -0.2f, 1e-5f);
    // A skin without a size is an ordinary case and must not be logged as a read error.
    EXPECT_FALSE(Warned("Couldn't read spaceSize: "));
}

TEST_F(DeskCursor, AnUnreadableCatalogueWarnsAndKeepsTheSize) {
    save().shopCatalogJson = Catalogue("[" + Skin("wide", 0.6f, 0.45f) + "]");
    cursor().ApplyDeskSize("wide");
    const glm::vec3 wide = At(cursor().TL);
    // Four ways to fail: text that isn't JSON, a skin list that is an object, a width that is a
    // string, and a size without its z.
    for (const std::string& text :
         {std::string("{not json"), Catalogue(R"({"id":"wide"})"),
          Catalogue(R"([{"id":"wide","appearance":{"spaceSize":{"x":"broad","z":0.2}}}])"),
          Catalogue(R"([{"id":"wide","appearance":{"spaceSize":{"x":0.5}}}])")}) {
        // Emptied on each pass so that a warning from the previous text can't satisfy the check.
        lines_.clear();
        save().shopCatalogJson = text;
        EXPECT_FALSE(cursor().GetDeskSpaceSize("wide").has_value()) << text;
        EXPECT_TRUE(Warned("Couldn't read spaceSize: ")) << text;
        cursor().ApplyDeskSize("wide");
        EXPECT_EQ(At(cursor().TL), wide) << text;
    }
}

TEST_F(DeskCursor, ThePackagedCatalogueSizesEverySkin) {
    ASSERT_FALSE(save().shopCatalogJson.empty());
    // The ids are written out here, so a skin added to the catalogue is covered only once its id
    // joins this list.
    for (const char* id : {"desk_basic", "desk_trunk", "desk_lab"}) {
        EXPECT_TRUE(cursor().GetDeskSpaceSize(id).has_value()) << id;
    }
    const std::optional<glm::vec2> basic = cursor().GetDeskSpaceSize("desk_basic");
    ASSERT_TRUE(basic);
    EXPECT_FLOAT_EQ(basic->x, 0.6f);
    EXPECT_FLOAT_EQ(basic->y, 0.3f);
}

}  // namespace
}  // namespace wispdeck::testing
