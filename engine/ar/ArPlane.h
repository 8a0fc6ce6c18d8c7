#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ar/ArPlaneClassification.h"
#include "engine/ar/ArTrackingState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace kiln {

// A detected plane, on its own object under the plane manager: the object sits at the plane's centre with
// the plane's normal as its up, and carries the boundary mesh in a MeshRenderer and a MeshCollider (on the
// layer "ARMesh", tagged "ARMesh"), so rays find a plane like a scanned surface. The plane grows as the
// camera sees more of its surface.
class ArPlane : public Component {
public:
    const std::string& trackableId() const { return id_; }
    ArPlaneClassification classification() const { return classification_; }
    ArPlaneAlignment alignment() const { return ArPlaneAlignment::HorizontalUp; }
    TrackingState trackingState() const { return tracking_; }
    // World centre and normal.
    glm::vec3 center() const;
    glm::vec3 normal() const;
    // Width and depth of the boundary's box, metres.
    glm::vec2 size() const { return size_; }
    glm::vec2 extents() const { return size_ * 0.5f; }
    // The boundary polygon in the plane's own (x, z), convex, counter-clockwise in (x, z).
    const std::vector<glm::vec2>& boundary() const { return boundary_; }
    float area() const;
    Ref<Mesh> mesh() const { return mesh_; }

private:
    friend class ArPlaneManager;

    std::string id_;
    int candidate_ = -1;
    ArPlaneClassification classification_ = ArPlaneClassification::None;
    TrackingState tracking_ = TrackingState::Tracking;
    glm::vec2 size_{0, 0};
    std::vector<glm::vec2> boundary_;
    glm::vec3 roomCenter_{0, 0, 0};  // where it is in the room's space
    Ref<Mesh> mesh_;
};

}  // namespace kiln
