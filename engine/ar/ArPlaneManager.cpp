/*
 * Turns the session's seen surface patches into plane objects. UpdatePlanes reads the patches seen
 * since its last call, groups them by plane candidate and calls Rebuild for each candidate that
 * gained some and has enough area. Rebuild makes or reshapes the plane in room space, Follow
 * places it in session space, and then planesChanged reports the result. When the coverage's
 * generation changes, all planes and per-candidate records are dropped and gathered anew.
 */
#include "engine/ar/ArPlaneManager.h"

#include <algorithm>
#include <set>

#include <glm/geometric.hpp>

#include "engine/ar/ArPlane.h"
#include "engine/ar/ArSession.h"
#include "engine/ar/ConvexHull.h"
#include "engine/ar/SurfacePatches.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"

namespace kiln {
namespace {

constexpr std::uint32_t kPlaneKind = 0xB0;

// The area-weighted centre of a convex polygon (the mean of its points when it has no area).
glm::vec2 Centroid(const std::vector<glm::vec2>& polygon) {
    // For a 2 by 1 rectangle with a corner at the origin, twice is 4 and sum is (12, 6), giving
    // (1, 0.5). Either winding works, since the signs of sum and twice cancel.
    float twice = 0;
    glm::vec2 sum(0);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i];
        const glm::vec2 b = polygon[(i + 1) % polygon.size()];
        const float cross = a.x * b.y - b.x * a.y;
        twice += cross;
        sum += (a + b) * cross;
    }
    // A sliver would divide by nearly zero, so the mean of the points stands in.
    if (std::abs(twice) < 1e-9f) {
        glm::vec2 mean(0);
        for (const glm::vec2& p : polygon) {
            mean += p;
        }
        return polygon.empty() ? mean : mean / static_cast<float>(polygon.size());
    }
    return sum / (3.0f * twice);
}

}  // namespace

std::vector<ArPlane*> ArPlaneManager::trackables() const {
    std::vector<ArPlane*> out;
    for (const Entry& entry : planes_) {
        if (ArPlane* plane = entry.plane.get()) {
            out.push_back(plane);
        }
    }
    return out;
}

void ArPlaneManager::OnEnable() {
    session_ = engine().FindService<ArSession>();
    if (session_ == nullptr) {
        log().Error("ArPlaneManager on \"{}\": no ArSession is installed", gameObject().name());
        return;
    }
    session_->Register(*this);
}

void ArPlaneManager::OnDisable() {
    if (session_ != nullptr) {
        session_->Unregister(*this);
        session_ = nullptr;
    }
}

void ArPlaneManager::OnDestroy() {
    RemoveAll(nullptr);
}

void ArPlaneManager::RemoveAll(std::vector<ArPlane*>* removed) {
    // The mesh is an asset of its own, so it is destroyed separately, even when the plane's object
    // is already gone.
    for (Entry& entry : planes_) {
        if (ArPlane* plane = entry.plane.get()) {
            if (removed != nullptr) {
                removed->push_back(plane);
            }
            engine().Destroy(plane->gameObject());
        }
        if (Mesh* mesh = entry.mesh.get()) {
            engine().Destroy(*mesh);
        }
    }
    planes_.clear();
}

void ArPlaneManager::UpdatePlanes(ArSession& session) {
    ArPlanesChangedEventArgs changes;
    const SurfacePatches& coverage = session.coverage();
    // A new generation means that readSeen_ and the stored patch indices no longer match the
    // coverage.
    if (coverage.generation() != generation_) {
        RemoveAll(&changes.removed);
        seen_.clear();
        seenArea_.clear();
        readSeen_ = 0;
        generation_ = coverage.generation();
    }
    const std::size_t candidates = session.planeCandidates().size();
    seen_.resize(candidates);
    seenArea_.resize(candidates, 0.0f);
    std::set<int> touched;
    const std::vector<std::uint32_t>& order = coverage.seenOrder();
    // readSeen_ persists between calls, so a patch adds its area to seenArea_ once per generation.
    for (; readSeen_ < order.size(); ++readSeen_) {
        const SurfacePatch& patch = coverage[order[readSeen_]];
        if (patch.plane < 0 || static_cast<std::size_t>(patch.plane) >= candidates) {
            continue;
        }
        seen_[static_cast<std::size_t>(patch.plane)].push_back(order[readSeen_]);
        seenArea_[static_cast<std::size_t>(patch.plane)] += patch.area;
        touched.insert(patch.plane);
    }
    // The set makes a candidate rebuild at most once per call, however many patches it gained. One
    // with 0.10 seen waits; another 0.06 brings it to 0.16, past kMinArea, and its plane appears.
    for (int candidate : touched) {
        if (seenArea_[static_cast<std::size_t>(candidate)] >= kMinArea) {
            Rebuild(session, candidate, changes.added, changes.updated);
        }
    }
    // Runs before the event, so listeners find new and changed planes already in place.
    Follow(session);
    if (!changes.added.empty() || !changes.updated.empty() || !changes.removed.empty()) {
        planesChanged.Invoke(*this, changes);
    }
}

void ArPlaneManager::Rebuild(ArSession& session, int candidate, std::vector<ArPlane*>& added,
                             std::vector<ArPlane*>& updated) {
    const PlaneCandidate& shape = session.planeCandidates()[static_cast<std::size_t>(candidate)];
    const SurfacePatches& coverage = session.coverage();
    // Each seen patch's square on the floor plan, kept inside the surface's own extent.
    std::vector<glm::vec2> corners;
    // Takes all patches seen so far, not just the new ones. A brick at x index 3 spans 3 to 4
    // times kSize; clamping pulls corners that overhang the surface back to its edge.
    for (std::uint32_t index : seen_[static_cast<std::size_t>(candidate)]) {
        const SurfacePatch& patch = coverage[index];
        const glm::vec2 lo = glm::vec2(patch.brick[0], patch.brick[2]) * SurfacePatches::kSize;
        const glm::vec2 hi = lo + glm::vec2(SurfacePatches::kSize);
        for (glm::vec2 c : {lo, glm::vec2(hi.x, lo.y), hi, glm::vec2(lo.x, hi.y)}) {
            corners.push_back(glm::clamp(c, shape.min, shape.max));
        }
    }
    std::vector<glm::vec2> hull = ConvexHull(std::move(corners));
    // Fewer than three points enclose no area; a plane that already exists keeps its old shape.
    if (hull.size() < 3) {
        return;
    }
    // The boundary becomes relative to its centroid, which is stored in roomCenter_ as the
    // object's position. Growth on one side therefore also moves the object.
    const glm::vec2 middle = Centroid(hull);
    for (glm::vec2& p : hull) {
        p -= middle;
    }

    // An entry whose plane was destroyed elsewhere does not match, so the candidate gets a new
    // plane.
    auto found = std::find_if(planes_.begin(), planes_.end(), [&](const Entry& e) {
        return e.plane.get() != nullptr && e.plane->candidate_ == candidate;
    });
    ArPlane* plane = found != planes_.end() ? found->plane.get() : nullptr;
    Ref<Mesh> mesh = found != planes_.end() ? found->mesh : Ref<Mesh>();
    if (plane == nullptr) {
        const std::string id = session.NewTrackableId(kPlaneKind);
        GameObject& object = engine().CreateObject("ARPlane " + id);
        object.transform().SetParent(&transform(), false);
        const int layer = engine().layers().NameToLayer("ARMesh");
        // A negative result from the layer lookup falls back to layer 0.
        object.SetLayer(layer >= 0 ? layer : 0);
        object.SetTag("ARMesh");
        plane = &object.AddComponent<ArPlane>();
        plane->id_ = id;
        plane->candidate_ = candidate;
        plane->classification_ = shape.classification;
        mesh = engine().CreateAsset<Mesh>(engine());
        mesh->SetName("ARPlane " + id);
        plane->mesh_ = mesh;
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(mesh);
        renderer.SetCastShadows(false);
        // The material is applied only at creation, so a later SetPlaneMaterial reaches just the
        // planes made after it.
        if (material_) {
            renderer.SetSharedMaterial(material_);
        }
        object.AddComponent<MeshCollider>();
        planes_.push_back(Entry{Ref<ArPlane>(*plane), mesh});
        added.push_back(plane);
    } else {
        updated.push_back(plane);
    }

    // Vertex 0 is the centre of the fan; the hull points follow from index 1.
    std::vector<glm::vec3> vertices{glm::vec3(0)};
    std::vector<std::uint32_t> triangles;
    glm::vec2 lo(1e9f);
    glm::vec2 hi(-1e9f);
    for (const glm::vec2& p : hull) {
        vertices.emplace_back(p.x, 0, p.y);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    for (std::uint32_t i = 1; i <= hull.size(); ++i) {
        // The last triangle wraps to vertex 1, not to the centre: four points give the pairs 1-2,
        // 2-3, 3-4 and 4-1.
        const std::uint32_t next = i == hull.size() ? 1 : i + 1;
        // The fan faces up: a triangle's front is where cross(b - a, c - a) points.
        const glm::vec3 face = glm::cross(vertices[i] - vertices[0], vertices[next] - vertices[0]);
        // Points (1, 0, 0) and (0, 0, 1) give a cross product with y = -1, so their order is
        // swapped to make the triangle face up.
        if (face.y >= 0) {
            triangles.insert(triangles.end(), {0, i, next});
        } else {
            triangles.insert(triangles.end(), {0, next, i});
        }
    }
    plane->boundary_ = hull;
    plane->size_ = hi - lo;
    plane->roomCenter_ = glm::vec3(middle.x, shape.height, middle.y);
    if (Mesh* m = mesh.get()) {
        m->Clear();
        m->SetVertices(vertices);
        m->SetNormals(std::vector<glm::vec3>(vertices.size(), glm::vec3(0, 1, 0)));
        m->SetTriangles(triangles);
        m->RecalculateBounds();
    }
    if (auto* collider = plane->GetComponent<MeshCollider>()) {
        collider->SetMesh(vertices, triangles);
    }
    followed_ = 0;  // place it below
}

void ArPlaneManager::Follow(const ArSession& session) {
    const TrackingState tracking = session.tracking() ? TrackingState::Tracking : TrackingState::Limited;
    // Rebuild zeroes followed_ to force placement without a session move, which relies on
    // originVersion() being non-zero.
    const bool moved = followed_ != session.originVersion();
    followed_ = session.originVersion();
    for (const Entry& entry : planes_) {
        ArPlane* plane = entry.plane.get();
        if (plane == nullptr) {
            continue;
        }
        plane->tracking_ = tracking;
        if (moved) {
            // Placement starts from the stored room position each time, so repeated jumps add no
            // error.
            const ArPose& frame = session.sessionFromRoom();
            plane->transform().SetPositionAndRotation(frame.Apply(plane->roomCenter_), frame.rotation);
        }
    }
}

}  // namespace kiln
