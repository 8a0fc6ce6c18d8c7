/*
 * Finds where a ray first enters a convex shape, using the exact sizes and planes in BuiltShape
 * instead of the Bullet shape. RaycastConvex picks the solver by kind. Boxes and hulls clip the
 * ray against their faces, keeping the latest entry and the earliest exit, while spheres and
 * capsules solve a quadratic. Because the direction has unit length, the ray parameter is the
 * distance itself, and a hit counts from 0 up to and including maxDistance.
 */
#include "engine/physics/detail/ShapeRaycast.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/physics/detail/ShapeFactory.h"

namespace kiln::detail {

namespace {

// Below this a direction component counts as parallel to a face, which avoids dividing by almost
// zero. The capsule compares it with a squared length.
constexpr float kParallel = 1e-12f;

// With half extents of 1, a ray from (-3, 0, 0) along +x meets the x faces at 2 and 4 and skips y
// and z, so it hits at 2 with normal (-1, 0, 0).
std::optional<ShapeHit> Box(glm::vec3 half, glm::vec3 origin, glm::vec3 direction, float maxDistance) {
    if (std::fabs(origin.x) <= half.x && std::fabs(origin.y) <= half.y && std::fabs(origin.z) <= half.z) {
        return std::nullopt;
    }
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it misses if it starts beyond
        // them, and otherwise they set no limit.
        if (std::fabs(direction[i]) < kParallel) {
            if (std::fabs(origin[i]) > half[i]) {
                return std::nullopt;
            }
            continue;
        }
        const float a = (-half[i] - origin[i]) / direction[i];
        const float b = (half[i] - origin[i]) / direction[i];
        // Which face comes first depends on the sign of the direction, so the two distances are
        // sorted.
        const float nearer = std::fmin(a, b);
        const float farther = std::fmax(a, b);
        // The ray is inside the box only once it is inside all three pairs, so the last entry
        // counts. On a tie the lower axis supplies the normal.
        if (nearer > enter) {
            enter = nearer;
            enterAxis = i;
        }
        leave = std::fmin(leave, farther);
    }
    // Entering after leaving means the ray passes beside the box; a negative entry means the box
    // lies behind the origin.
    if (enterAxis < 0 || enter > leave || enter < 0 || enter > maxDistance) {
        return std::nullopt;
    }
    ShapeHit hit;
    hit.distance = enter;
    // The face that was entered looks back against the ray.
    hit.normal[enterAxis] = direction[enterAxis] > 0 ? -1.0f : 1.0f;
    return hit;
}

// The nearer root of |origin + t direction - centre| = radius with t >= 0, for an origin outside.
std::optional<float> SphereEntry(glm::vec3 centre, float radius, glm::vec3 origin, glm::vec3 direction) {
    const glm::vec3 away = origin - centre;
    const float b = glm::dot(away, direction);
    const float c = glm::dot(away, away) - radius * radius;
    // The quadratic for a unit direction, with b as half the usual middle term. From (-3, 0, 0)
    // along +x to a unit sphere at the origin, b = -3 and c = 8, so the discriminant is 1 and t =
    // 3 - 1 = 2.
    const float discriminant = b * b - c;
    if (discriminant < 0) {
        return std::nullopt;
    }
    const float t = -b - std::sqrt(discriminant);
    if (t < 0) {
        return std::nullopt;
    }
    return t;
}

std::optional<ShapeHit> Sphere(float radius, glm::vec3 origin, glm::vec3 direction, float maxDistance) {
    if (glm::dot(origin, origin) <= radius * radius) {
        return std::nullopt;
    }
    const std::optional<float> t = SphereEntry(glm::vec3(0), radius, origin, direction);
    if (!t || *t > maxDistance) {
        return std::nullopt;
    }
    return ShapeHit{*t, glm::normalize(origin + *t * direction)};
}

std::optional<ShapeHit> Capsule(const BuiltShape& shape, glm::vec3 origin, glm::vec3 direction,
                                float maxDistance) {
    const int axis = shape.axis;
    const float r = shape.radius;
    const float half = shape.halfLength;
    glm::vec3 nearest(0);
    // The point of the segment between the end centres that is closest to the origin; the origin
    // is inside the capsule when that point is within the radius.
    nearest[axis] = std::fmax(-half, std::fmin(half, origin[axis]));
    if (glm::dot(origin - nearest, origin - nearest) <= r * r) {
        return std::nullopt;
    }
    std::optional<ShapeHit> best;
    auto consider = [&](float t, glm::vec3 normal) {
        if (t >= 0 && t <= maxDistance && (!best || t < best->distance)) {
            best = ShapeHit{t, glm::normalize(normal)};
        }
    };
    // The side: the infinite cylinder, kept where the hit lies between the two end centres.
    glm::vec3 o = origin;
    glm::vec3 d = direction;
    // Dropping the axis component turns the side into a circle in a plane. The shortened direction
    // is no longer a unit vector, so its squared length stays in the quadratic as a.
    o[axis] = 0;
    d[axis] = 0;
    const float a = glm::dot(d, d);
    // A ray along the axis cannot enter through the side, only through an end.
    if (a > kParallel) {
        const float b = glm::dot(o, d);
        const float c = glm::dot(o, o) - r * r;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0) {
            const float t = (-b - std::sqrt(discriminant)) / a;
            const glm::vec3 p = origin + t * direction;
            if (std::fabs(p[axis]) <= half) {
                glm::vec3 normal = p;
                normal[axis] = 0;
                consider(t, normal);
            }
        }
    }
    // Whole spheres are tested, including the halves buried in the cylinder. They lie within the
    // capsule, so a buried surface is never reached before the true entry, and keeping the
    // smallest distance is enough.
    for (float end : {-half, half}) {
        glm::vec3 centre(0);
        centre[axis] = end;
        if (const std::optional<float> t = SphereEntry(centre, r, origin, direction)) {
            consider(*t, origin + *t * direction - centre);
        }
    }
    return best;
}

std::optional<ShapeHit> Hull(const BuiltShape& shape, glm::vec3 origin, glm::vec3 direction,
                             float maxDistance) {
    if (shape.planes.empty()) {
        return std::nullopt;
    }
    bool outside = false;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    const glm::vec4* enterPlane = nullptr;
    for (const glm::vec4& plane : shape.planes) {
        const glm::vec3 n(plane);
        const float gap = plane.w - glm::dot(n, origin);  // negative outside this face
        const float along = glm::dot(n, direction);
        // The origin is outside the hull as soon as it is outside one face. If it is outside none,
        // the ray starts inside or on the hull and misses.
        outside = outside || gap < 0;
        if (std::fabs(along) < kParallel) {
            if (gap < 0) {
                return std::nullopt;
            }
            continue;
        }
        const float t = gap / along;
        // Moving against the normal means entering through this face. For the face x <= 1, a ray
        // from (3, 0, 0) along -x has gap -2 and along -1, so t = 2.
        if (along < 0) {
            if (t > enter) {
                enter = t;
                enterPlane = &plane;
            }
        } else {
            leave = std::fmin(leave, t);
        }
    }
    if (!outside || enterPlane == nullptr || enter > leave || enter < 0 || enter > maxDistance) {
        return std::nullopt;
    }
    return ShapeHit{enter, glm::vec3(*enterPlane)};
}

}  // namespace

std::optional<ShapeHit> RaycastConvex(const BuiltShape& shape, glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance) {
    switch (shape.kind) {
        case ColliderGeometry::Kind::Box:
            return Box(shape.halfExtents, origin, direction, maxDistance);
        case ColliderGeometry::Kind::Sphere:
            return Sphere(shape.radius, origin, direction, maxDistance);
        case ColliderGeometry::Kind::Capsule:
            return Capsule(shape, origin, direction, maxDistance);
        case ColliderGeometry::Kind::ConvexMesh:
            return Hull(shape, origin, direction, maxDistance);
        case ColliderGeometry::Kind::TriangleMesh:
            // Triangle meshes are not convex and get no hit from this function.
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace kiln::detail
