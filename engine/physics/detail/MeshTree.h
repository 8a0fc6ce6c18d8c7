#pragma once

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>

#include <cstdint>
#include <vector>

namespace kiln::detail {

// The bounding-volume tree of a triangle mesh, in the quantized form Bullet's mesh shape walks for contacts
// and rays. Bullet's own builder sweeps every leaf of a range several times at each level; this one sorts
// the triangles once along a Morton curve through their centres and cuts each range where the curve's
// highest differing bit flips, so that an AR mesh can be replaced within a frame.
class MeshTree : public btOptimizedBvh {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    // `indices` holds three vertex indices a triangle, `vertices` three coordinates a vertex; `low` and
    // `high` bound every triangle.
    void Build(const int* indices, int triangleCount, const btScalar* vertices, const btVector3& low,
               const btVector3& high);

private:
    int Node(int begin, int end);

    std::vector<std::uint32_t> codes_;        // sorted
    std::vector<int> order_;                  // the triangle at each sorted place
    std::vector<btQuantizedBvhNode> leaves_;  // by triangle
    int next_ = 0;
};

}  // namespace kiln::detail
