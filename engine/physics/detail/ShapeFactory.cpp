/*
 * Turns a collider's geometry and the object's scale into a BuiltShape, which pairs the Bullet
 * shape used by the simulation with the plain numbers used by exact ray tests. Build rejects
 * non-finite sizes, centres and scales, then picks one builder by kind; mesh vertices are checked
 * one by one after scaling. Scale is baked into the sizes and points, so nothing downstream
 * applies it again. For triangle meshes the vertex and index arrays must be complete before Bullet
 * receives pointers into them.
 */
#include "engine/physics/detail/ShapeFactory.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/physics/detail/BulletMath.h"

namespace kiln::detail {

namespace {

// Upper limit for a box's margin. It applies once the smallest half extent reaches 0.2; a half
// extent of 0.05 gets 0.2 * 0.05 = 0.01 instead.
constexpr float kBoxMargin = 0.04f;
// Bullet adds this margin around the hull's points, while the ray planes are computed from the
// bare hull.
constexpr float kHullMargin = 0.01f;

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float MaxAbs(glm::vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

}  // namespace

// The builders do not repeat the finite check, so geometry must come through here.
std::unique_ptr<BuiltShape> ShapeFactory::Build(const ColliderGeometry& geometry, glm::vec3 scale, Log& log,
                                                std::string_view owner) {
    const bool finite = Finite(scale) && Finite(geometry.center) && Finite(geometry.size) &&
                        std::isfinite(geometry.radius) && std::isfinite(geometry.height);
    if (!finite) {
        log.Error(
            "Collider on \"{}\": its size, centre or scale is not a finite number; it takes no part in "
            "physics",
            owner);
        return nullptr;
    }
    switch (geometry.kind) {
        case ColliderGeometry::Kind::Box:
            return Box(geometry, scale);
        case ColliderGeometry::Kind::Sphere:
            return Sphere(geometry, scale);
        case ColliderGeometry::Kind::Capsule:
            return Capsule(geometry, scale);
        case ColliderGeometry::Kind::ConvexMesh:
            return Hull(geometry, scale, log, owner);
        case ColliderGeometry::Kind::TriangleMesh:
            return TriangleMesh(geometry, scale, log, owner);
    }
    // Reached only when kind holds a value outside the enumeration.
    return nullptr;
}

std::unique_ptr<BuiltShape> ShapeFactory::Box(const ColliderGeometry& geometry, glm::vec3 scale) {
    auto built = std::make_unique<BuiltShape>();
    built->kind = ColliderGeometry::Kind::Box;
    // The absolute value keeps the half extents positive under a negative size or a mirroring
    // scale: size (2, 4, 1) with scale (-1, 1, 3) gives (1, 2, 1.5).
    built->halfExtents = glm::abs(geometry.size * scale) * 0.5f;
    // The centre keeps the sign of the scale, so a mirrored object carries its box over to the
    // other side.
    built->offset.position = geometry.center * scale;
    const glm::vec3 half = built->halfExtents;
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet rounds a box's edges by its margin: keep the rounding small against small boxes.
    box->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
    built->shape = std::move(box);
    return built;
}

std::unique_ptr<BuiltShape> ShapeFactory::Sphere(const ColliderGeometry& geometry, glm::vec3 scale) {
    auto built = std::make_unique<BuiltShape>();
    built->kind = ColliderGeometry::Kind::Sphere;
    // A sphere stays a sphere under uneven scale by growing with the largest axis: radius 0.5 with
    // scale (1, -3, 2) becomes 1.5.
    built->radius = std::fabs(geometry.radius) * MaxAbs(scale);
    built->offset.position = geometry.center * scale;
    built->shape = std::make_unique<btSphereShape>(built->radius);
    return built;
}

std::unique_ptr<BuiltShape> ShapeFactory::Capsule(const ColliderGeometry& geometry, glm::vec3 scale) {
    auto built = std::make_unique<BuiltShape>();
    built->kind = ColliderGeometry::Kind::Capsule;
    // The direction is used as a vector index below, so an out-of-range value is pulled to the
    // nearest axis.
    const int axis = std::clamp(geometry.direction, 0, 2);
    const glm::vec3 s = glm::abs(scale);
    // The larger scale of the two axes across the capsule sets its radius, which keeps its
    // cross-section round; the scale along the axis changes only the length.
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    const float r = std::fabs(geometry.radius) * across;
    const float length = std::fabs(geometry.height) * s[axis];
    built->axis = axis;
    built->radius = r;
    // The height includes both round ends. Height 2 with radius 0.5 leaves 0.5 from the middle to
    // each end centre; a height below twice the radius gives 0, which makes the capsule a sphere.
    built->halfLength = std::max(length * 0.5f - r, 0.0f);
    built->offset.position = geometry.center * scale;
    // Bullet takes the distance between the two end centres, not the full height.
    const float cylinder = 2.0f * built->halfLength;
    if (axis == 0) {
        built->shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    } else if (axis == 1) {
        built->shape = std::make_unique<btCapsuleShape>(r, cylinder);
    } else {
        built->shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    }
    return built;
}

std::unique_ptr<BuiltShape> ShapeFactory::Hull(const ColliderGeometry& geometry, glm::vec3 scale, Log& log,
                                               std::string_view owner) {
    std::vector<float> points;
    if (geometry.vertices != nullptr) {
        points.reserve(geometry.vertices->size() * 3);
        for (glm::vec3 v : *geometry.vertices) {
            const glm::vec3 p = v * scale;
            // A vertex that is not finite is left out, and the hull is built from the rest.
            if (Finite(p)) {
                points.insert(points.end(), {p.x, p.y, p.z});
            }
        }
    }
    // Also covers a null vertex list, which leaves the points empty.
    if (points.empty()) {
        return nullptr;
    }
    btConvexHullComputer hull;
    // The stride is in bytes and the count is in points, not floats. The two zeros ask for no
    // shrinking of the hull.
    hull.compute(points.data(), 3 * sizeof(float), static_cast<int>(points.size() / 3), 0, 0);
    if (hull.vertices.size() == 0) {
        return nullptr;
    }

    auto built = std::make_unique<BuiltShape>();
    built->kind = ColliderGeometry::Kind::ConvexMesh;
    // The average of the hull's corners lies within the hull, so it can tell which side of each
    // face is the inner one.
    glm::vec3 middle(0, 0, 0);
    for (int i = 0; i < hull.vertices.size(); ++i) {
        middle += ToGlm(hull.vertices[i]);
    }
    middle /= static_cast<float>(hull.vertices.size());

    // Face planes by Newell's method, turned to face away from the middle; the volume is the sum of the
    // pyramids from the middle to each face.
    float volume = 0;
    std::vector<glm::vec4> planes;
    for (int f = 0; f < hull.faces.size(); ++f) {
        // Each entry of hull.faces is the index of one edge of that face; following
        // getNextEdgeOfFace from it leads around the face and back to the start.
        const btConvexHullComputer::Edge* start = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* edge = start;
        glm::vec3 normal(0, 0, 0);
        glm::vec3 centre(0, 0, 0);
        int count = 0;
        do {
            const glm::vec3 a = ToGlm(hull.vertices[edge->getSourceVertex()]);
            const glm::vec3 b = ToGlm(hull.vertices[edge->getTargetVertex()]);
            // The summed vector is perpendicular to the face, and its length is twice the face's
            // area: a unit square gives length 2.
            normal +=
                glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
            centre += a;
            ++count;
            edge = edge->getNextEdgeOfFace();
        } while (edge != start && count < 100000);
        const float area2 = glm::length(normal);
        // A face without area has no usable normal, and dividing by its length would put
        // non-finite values into the planes.
        if (area2 <= 0 || count == 0) {
            continue;
        }
        normal /= area2;
        centre /= static_cast<float>(count);
        // Signed distance from the middle to the face's plane. A negative value means the normal
        // points inward, so both are flipped and the winding of the face does not matter.
        float height = glm::dot(normal, centre - middle);
        if (height < 0) {
            normal = -normal;
            height = -height;
        }
        // Face area times height over 3. In a unit cube each face gives 0.5 * 2 * 0.5 / 3 = 1/6,
        // and the six add up to 1.
        volume += 0.5f * area2 * height / 3.0f;
        planes.emplace_back(normal, glm::dot(normal, centre));
    }
    // Fewer than four planes cannot enclose a volume. A flat hull still gets its Bullet shape and
    // collides; only its planes stay empty.
    if (planes.size() >= 4 && volume > 1e-12f) {
        built->planes = std::move(planes);
    } else {
        log.Warning("MeshCollider on \"{}\": its convex hull is flat, so rays pass through it", owner);
    }

    auto shape = std::make_unique<btConvexHullShape>();
    for (int i = 0; i < hull.vertices.size(); ++i) {
        // Passing false puts off the bounds update, which would otherwise run for each point;
        // recalcLocalAabb then does it once.
        shape->addPoint(hull.vertices[i], false);
    }
    shape->recalcLocalAabb();
    shape->setMargin(kHullMargin);
    built->shape = std::move(shape);
    return built;
}

std::unique_ptr<BuiltShape> ShapeFactory::TriangleMesh(const ColliderGeometry& geometry, glm::vec3 scale,
                                                       Log& log, std::string_view owner) {
    if (geometry.vertices == nullptr || geometry.triangles == nullptr || geometry.triangles->empty()) {
        return nullptr;
    }
    const std::vector<glm::vec3>& vertices = *geometry.vertices;
    const std::vector<std::uint32_t>& triangles = *geometry.triangles;

    auto built = std::make_unique<BuiltShape>();
    built->kind = ColliderGeometry::Kind::TriangleMesh;
    built->vertexData.reserve(vertices.size() * 3);
    std::vector<bool> usable(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec3 p = vertices[i] * scale;
        usable[i] = Finite(p);
        // An unusable vertex still takes its slot, so that the caller's indices keep pointing at
        // the right vertices. The triangles that use it are dropped below.
        const glm::vec3 stored = usable[i] ? p : glm::vec3(0, 0, 0);
        built->vertexData.insert(built->vertexData.end(), {stored.x, stored.y, stored.z});
    }
    // A mirroring scale turns every triangle inside out; swapping two corners keeps its front in front.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    // Integer division leaves out one or two trailing indices.
    const std::size_t count = triangles.size() / 3;
    built->indexData.reserve(count * 3);
    built->triangleIds.reserve(count);
    std::size_t dropped = 0;
    for (std::size_t t = 0; t < count; ++t) {
        const std::uint32_t a = triangles[3 * t];
        const std::uint32_t b = triangles[3 * t + 1];
        const std::uint32_t c = triangles[3 * t + 2];
        // The range tests must come before the lookups in usable, which has one entry per vertex.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size() || !usable[a] ||
            !usable[b] || !usable[c]) {
            ++dropped;
            continue;
        }
        const int first = static_cast<int>(a);
        // Under a mirroring scale the corners (0, 1, 2) are stored as (0, 2, 1).
        const int second = static_cast<int>(mirrored ? c : b);
        const int third = static_cast<int>(mirrored ? b : c);
        built->indexData.insert(built->indexData.end(), {first, second, third});
        // Stored numbers shift when triangles are dropped: if triangle 1 of 3 goes, the stored
        // triangles 0 and 1 map back to 0 and 2.
        built->triangleIds.push_back(static_cast<int>(t));
    }
    if (dropped > 0) {
        log.Warning("MeshCollider on \"{}\": dropped {} of {} triangles with a missing or non-finite corner",
                    owner, dropped, count);
    }
    if (triangles.size() % 3 != 0) {
        log.Warning("MeshCollider on \"{}\": {} trailing indices make no whole triangle and are ignored",
                    owner, triangles.size() % 3);
    }
    if (built->triangleIds.empty()) {
        return nullptr;
    }
    const int stored = static_cast<int>(built->triangleIds.size());
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 high(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    // Walking the indices rather than the vertices keeps unused vertices, and the zeros stored for
    // unusable ones, from stretching the bounds.
    for (int index : built->indexData) {
        const btScalar* v = &built->vertexData[3 * static_cast<std::size_t>(index)];
        low.setMin(btVector3(v[0], v[1], v[2]));
        high.setMax(btVector3(v[0], v[1], v[2]));
    }
    // Bullet keeps these pointers and copies nothing, so the two arrays must not be resized from
    // here on. Moving the owning unique_ptr leaves them in place.
    built->meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        stored, built->indexData.data(), static_cast<int>(3 * sizeof(int)), static_cast<int>(vertices.size()),
        built->vertexData.data(), static_cast<int>(3 * sizeof(btScalar)));
    // Known bounds spare the shape three passes over every triangle to find them.
    built->meshInterface->setPremadeAabb(low, high);
    built->tree = std::make_unique<MeshTree>();
    built->tree->Build(built->indexData.data(), stored, built->vertexData.data(), low, high);
    // The last argument stops Bullet from building its own tree, since a finished one is attached
    // next. The shape does not take ownership of that tree; BuiltShape does.
    auto mesh = std::make_unique<btBvhTriangleMeshShape>(built->meshInterface.get(), true, false);
    mesh->setOptimizedBvh(built->tree.get());
    built->shape = std::move(mesh);
    return built;
}

}  // namespace kiln::detail
