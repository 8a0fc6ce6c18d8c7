/*
 * Checks the scanned mesh: where it appears, how it follows the session, and how its chunks sit on
 * the voxel grid and refine. A test makes the mesh manager, runs until tracking, then holds the
 * phone in a pose for a second so that meshing updates can take in the view. Results are read
 * either by casting a ray at one floor corner, which hits only scanned meshes, or by walking
 * through the manager's chunks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/ar/ArMeshChunk.h"
#include "engine/ar/VoxelSurface.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/ar/ArFixture.h"

namespace kiln::testing {
namespace {

// The floor's corner beyond the dining table, to the right of the TV: x 3, z 3.
constexpr glm::vec3 kCorner{2.9f, 0.0f, 2.9f};

class MeshingTest : public ArTest {
protected:
    // A ray from above the room's middle down into the corner, as the game's cursor would cast it.
    bool CornerHit(RaycastHit* hit = nullptr) {
        // The ray to the corner is about 1.7 m long, well inside the 3 m limit, so a miss means
        // that no mesh is there.
        const glm::vec3 from(2.2f, 1.4f, 2.2f);
        return HitsArMesh(from, kCorner - from, 3.0f, hit);
    }

    // Looks at the corner from `position` for a second of camera frames and meshing updates.
    void Scan(glm::vec3 position, glm::vec3 target = kCorner) {
        LookAt(position, target);
        RunFrames(30, kFrame);
    }
};

TEST_F(MeshingTest, ACornerNeverFacedIsNoMeshUntilTheCameraLooksAtItFromWithinFiveMetres) {
    ArMeshManager& meshes = MakeMeshManager();
    RunUntilTracking();
    Scan({0, 1.4f, 0}, {0, 1.4f, -2});  // the sofa's wall, away from the corner
    EXPECT_GT(meshes.chunkCount(), 0) << "what the camera faced is meshed";
    EXPECT_FALSE(CornerHit());

    // About 7.1 m from the corner; the later scan from (1.5, 1.4, 1.5) is about 2.4 m away. Only
    // the second is within the five metres.
    const glm::vec3 far(-2.5f, 1.4f, -1.5f);
    ASSERT_GT(glm::distance(far, kCorner), 5.0f);
    Scan(far);
    EXPECT_FALSE(CornerHit()) << "seen from farther than the integration distance";

    Scan({1.5f, 1.4f, 1.5f});
    RaycastHit hit;
    ASSERT_TRUE(CornerHit(&hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f / 4 + 1e-3f) << "the scanned floor lies within a quarter voxel of 0";
    EXPECT_TRUE(hit.gameObject->CompareTag("ARMesh"));
    EXPECT_EQ(hit.gameObject->layer(), kArMeshLayer);
    EXPECT_NE(hit.gameObject->GetComponent<ArMeshChunk>(), nullptr);
}

TEST_F(MeshingTest, ChunksMoveWithAPoseJumpAndGoWithAReset) {
    ArMeshManager& meshes = MakeMeshManager();
    RunUntilTracking();
    Scan({1.5f, 1.4f, 1.5f});
    ASSERT_TRUE(CornerHit());
    session().JumpPose({0, 0.5f, 0});
    RunFrames(1, kFrame);
    RaycastHit hit;
    // The ray starts 0.5 m higher but keeps the direction of the ray that hit before the jump, so
    // it meets the raised floor at the same place. The 0.02 tolerance leaves room for the 0.0125
    // unevenness of the scan.
    ASSERT_TRUE(HitsArMesh({2.2f, 1.9f, 2.2f}, kCorner - glm::vec3(2.2f, 1.4f, 2.2f), 3.0f, &hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 0.02f) << "the scanned floor moved with the session";

    session().Reset();
    EXPECT_EQ(session().notTrackingReason(), NotTrackingReason::Initializing);
    // Seven frames make 0.233 s, enough to include that update; the tracking state has changed at
    // once, but the chunks go only when meshing next runs.
    RunFrames(7, kFrame);  // the next meshing update comes within a fifth of a second
    EXPECT_EQ(meshes.chunkCount(), 0) << "a reset forgets the scan";
    EXPECT_FALSE(CornerHit());
}

TEST_F(MeshingTest, MeshingDisabledMakesNoChunks) {
    ArMeshManager& meshes = MakeMeshManager();
    meshes.SetEnabled(false);
    RunUntilTracking();
    Scan({1.5f, 1.4f, 1.5f});
    EXPECT_EQ(meshes.chunkCount(), 0);
    EXPECT_FALSE(CornerHit());
}

struct GridCase {
    float voxel;
};

// MeshingTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in the Test base class a second time.
class MeshGridTest : public MeshingTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(MeshGridTest, ChunksAndVerticesFollowTheVoxelGrid) {
    const float voxel = GetParam().voxel;
    ArMeshManager& meshes = MakeMeshManager(voxel);
    RunUntilTracking();
    Scan({1.5f, 1.4f, 1.5f});
    ASSERT_GT(meshes.chunkCount(), 0);
    const float chunkSize = voxel * VoxelSurface::kChunkVoxels;
    std::size_t offGrid = 0;
    std::size_t vertices = 0;
    for (ArMeshChunk* chunk : meshes.chunks()) {
        EXPECT_FLOAT_EQ(chunk->size(), chunkSize);
        // The lower corner of the chunk's cube. The vertices are compared with it directly, so
        // they are in the room's coordinates and not relative to the chunk.
        const glm::vec3 lo = glm::vec3(chunk->coord().x, chunk->coord().y, chunk->coord().z) * chunkSize;
        const Mesh& mesh = *chunk->mesh();
        EXPECT_EQ(chunk->vertexCount(), mesh.vertexCount());
        for (const glm::vec3& v : mesh.vertices()) {
            ++vertices;
            for (int axis = 0; axis < 3; ++axis) {
                // The coordinate in voxels. With 0.05 voxels, 1.01 gives 20.2, which is 0.2 from a
                // grid line and passes; 1.02 gives 20.4 and counts as off the grid.
                const float cells = v[axis] / voxel;
                if (std::abs(cells - std::round(cells)) > 0.25f + 1e-3f) {
                    ++offGrid;
                }
                // A chunk's facets stay in its cube, give or take the displacement and a sloped step.
                EXPECT_GE(v[axis], lo[axis] - voxel * 1.5f);
                EXPECT_LE(v[axis], lo[axis] + chunkSize + voxel * 1.5f);
            }
        }
        const auto* collider = chunk->GetComponent<MeshCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->vertices().size(), mesh.vertexCount());
        const auto* renderer = chunk->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sharedMaterial()->shader(), ShaderKind::DepthOnly);
    }
    EXPECT_EQ(offGrid, 0u) << "of " << vertices << " vertices";
    EXPECT_EQ(meshes.totalVertexCount(), vertices);
}

// The name is chosen by voxel size, and test names must be unique, so a further size needs a name
// of its own here.
INSTANTIATE_TEST_SUITE_P(Voxels, MeshGridTest, ::testing::Values(GridCase{0.025f}, GridCase{0.05f}),
                         [](const auto& param) { return param.param.voxel < 0.03f ? "Fine" : "Coarse"; });

TEST_F(MeshingTest, DisplacementIsFixedPerGridPointAndUnderAQuarterVoxel) {
    float largest = 0;
    // The uneven steps sample 27 x 10 x 17 grid points, 4590 in all, enough for the largest shift
    // to come between 0.01 and 0.0125.
    for (int x = -40; x <= 40; x += 3) {
        for (int y = -5; y <= 60; y += 7) {
            for (int z = -40; z <= 40; z += 5) {
                const glm::vec3 d = VoxelSurface::Displacement(x, y, z, 0.05f);
                EXPECT_EQ(d, VoxelSurface::Displacement(x, y, z, 0.05f));
                largest = std::max({largest, std::abs(d.x), std::abs(d.y), std::abs(d.z)});
            }
        }
    }
    EXPECT_LT(largest, 0.05f / 4);
    EXPECT_GT(largest, 0.05f / 5) << "a real scan is uneven, not flat";
    // Swapping coordinates must change the shift, which rules out a formula that only uses their
    // sum.
    EXPECT_NE(VoxelSurface::Displacement(1, 2, 3, 0.05f), VoxelSurface::Displacement(3, 2, 1, 0.05f));
}

TEST_F(MeshingTest, ChunksAppearCoarseAndRefineOneLevelAnUpdate) {
    ArMeshManager& meshes = MakeMeshManager();
    meshes.SetTargetFrameRate(2);                   // an update every 15 camera frames
    std::vector<std::pair<int, std::size_t>> seen;  // (level, vertices) of the first chunk, per update
    const Connection watching = meshes.meshesChanged.AddListener([&](const ArMeshesChangedEventArgs& change) {
        for (ArMeshChunk* chunk : change.added) {
            // Only the very first chunk added is recorded, at the level it has when the event is
            // raised.
            if (seen.empty()) {
                seen.emplace_back(chunk->level(), chunk->vertexCount());
            }
        }
    });
    RunUntilTracking();
    LookAt({0, 1.4f, 0}, {0, 0.0f, 2.0f});
    RunFrames(20, kFrame);
    ASSERT_FALSE(meshes.chunks().empty());
    // The same pointer is read after each later update, so refining has to rebuild a chunk in
    // place and not replace it.
    ArMeshChunk* first = meshes.chunks().front();
    std::vector<int> levels{first->level()};
    std::vector<std::size_t> counts{first->vertexCount()};
    for (int update = 0; update < 3; ++update) {
        RunFrames(15, kFrame);
        levels.push_back(first->level());
        counts.push_back(first->vertexCount());
    }
    // Level 0 is the finest: the chunk goes from 2 to 1 to 0 and then stays there, gaining
    // vertices at each finer level.
    EXPECT_EQ(levels, (std::vector<int>{2, 1, 0, 0}));
    EXPECT_LT(counts[0], counts[1]);
    EXPECT_LT(counts[1], counts[2]);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().first, 2);
}

}  // namespace
}  // namespace kiln::testing
