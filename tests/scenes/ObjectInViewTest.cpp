#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {
namespace {

// A viewer far outside the room looking along +z, a target 3 m from it, and a scanned wall that can
// stand between them.
class ObjectInView : public GameSceneTest {
protected:
    ObjectInView() {
        Frames(1);
        viewer_ = engine().CreateObject("Viewer");
        viewer_->transform().SetPosition(kEye);
        target_ = engine().CreateObject("Target");
    }

    void Wall(float z) {
        kiln::GameObject& wall = engine().CreateObject("Wall");
        wall.SetLayer(engine().layers().NameToLayer("ARMesh"));
        wall.transform().SetPosition(kEye + glm::vec3(0, 0, z));
        wall.AddComponent<kiln::BoxCollider>().SetSize({4, 4, 0.1f});
    }

    bool Seen(glm::vec3 offset, bool forwardIsPositiveZ, float size, glm::vec3 extra = glm::vec3(0)) {
        target_->transform().SetPosition(kEye + offset);
        return hub().IsObjectInView(*viewer_, *target_, extra, forwardIsPositiveZ, size);
    }

    static constexpr glm::vec3 kEye{100, 1, 100};
    kiln::Ref<kiln::GameObject> viewer_;
    kiln::Ref<kiln::GameObject> target_;
};

TEST_F(ObjectInView, InFrontAndInTheOpenIsSeenBehindIsNot) {
    struct Case {
        glm::vec3 at;
        bool forwardIsPositiveZ;
        bool seen;
    };
    for (const Case& c : {Case{{0, 0, 3}, true, true}, Case{{0, 0, -3}, true, false},
                          Case{{0, 0, -3}, false, true}, Case{{0, 0, 3}, false, false},
                          // Exactly sideways is not in front.
                          Case{{3, 0, 0}, true, false}, Case{{3, 0, 0.1f}, true, true}}) {
        EXPECT_EQ(Seen(c.at, c.forwardIsPositiveZ, 1), c.seen)
            << c.at.x << " " << c.at.z << (c.forwardIsPositiveZ ? " +z" : " -z");
    }
}

TEST_F(ObjectInView, AWallHidesWhatIsFartherThanSizeButNotWhatIsNearer) {
    Wall(1.5f);
    Wall(-1.5f);
    EXPECT_FALSE(Seen({0, 0, 3}, true, 1));
    EXPECT_FALSE(Seen({0, 0, 3}, true, 3)) << "at exactly size it is no longer near";
    EXPECT_TRUE(Seen({0, 0, 3}, true, 3.01f));
    // Near enough counts as seen behind the viewer and behind a wall.
    EXPECT_TRUE(Seen({0, 0, -3}, true, 3.5f));
    // The offset moves the point looked at: short of the wall it is seen.
    EXPECT_TRUE(Seen({0, 0, 3}, true, 1, {0, 0, -2}));
}

}  // namespace
}  // namespace wispdeck::testing
