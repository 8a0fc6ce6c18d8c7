#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Camera.h"
#include "scene/GhostEntity.h"
#include "scene/GhostEntityAnimator.h"
#include "scene/Waypoint.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {

// The game scene with its phone held still at a spot away from the furniture, and helpers that make
// ghosts, hand-made nodes, and cameras that look where the player does.
class GhostTest : public GameSceneTest {
protected:
    GhostTest();

    // The live ghost (or, with `copy`, a photo-only copy) standing at `at`, after its first frame.
    GhostEntity& MakeGhost(glm::vec3 at, bool copy = false);
    // A node whose floor is `floor`, listed in the hub's graph.
    Waypoint& Node(glm::vec3 floor);
    glm::vec3 Eye() const;
    // A point on the floor straight ahead of the player's camera.
    glm::vec3 Ahead(float distance) const;
    // A camera with the main camera's pose drawing `mask` into its own texture on opaque black.
    kiln::Camera& CameraLike(std::uint32_t mask);
    static int CountNonBlack(kiln::Camera& camera);
    static int CountWord(kiln::Camera& camera, std::uint32_t word);
    kiln::Camera& mainCamera() const;
    // Sets the shared generator to hand out these raw draws, cycling.
    void Script(std::vector<std::uint32_t> draws);
};

}  // namespace wispdeck::testing
