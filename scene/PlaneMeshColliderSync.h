#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kiln {
class Mesh;
class MeshCollider;
class MeshRenderer;
}  // namespace kiln

namespace wispdeck {

// Keeps its object's mesh collider on the shape its visual mesh shows, so a plane that grows while it is
// detected can still be hit where it has grown.
class PlaneMeshColliderSync : public kiln::Component {
public:
    kiln::Ref<kiln::MeshRenderer> _meshFilter;
    kiln::Ref<kiln::MeshCollider> _meshCollider;

    void Awake() override;
    void Update() override;

private:
    kiln::Ref<kiln::Mesh> copied_;
    std::uint64_t copiedVersion_ = 0;
};

}  // namespace wispdeck
