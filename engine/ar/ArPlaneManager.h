#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace kiln {

class ArPlane;
class ArSession;

struct ArPlanesChangedEventArgs {
    std::vector<ArPlane*> added;
    std::vector<ArPlane*> updated;
    std::vector<ArPlane*> removed;  // still readable during the event, gone after the frame
};

// Detects the room's horizontal planes, the floor and table tops, once the camera has seen enough of
// them (from within the session's integration distance), and grows them as it sees more. Enabled, it
// detects and updates; disabled, its planes stay as they are. The planes are objects under this one.
class ArPlaneManager : public Component {
public:
    // A plane appears once this much of its surface has been seen.
    static constexpr float kMinArea = 0.15f;

    Event<const ArPlanesChangedEventArgs&> planesChanged;

    // Drawn with this material when given (a plane visualiser); without one planes are invisible.
    void SetPlaneMaterial(Ref<Material> material) { material_ = std::move(material); }
    Ref<Material> planeMaterial() const { return material_; }

    std::vector<ArPlane*> trackables() const;
    int trackableCount() const { return static_cast<int>(planes_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // For the session: after a camera frame.
    void UpdatePlanes(ArSession& session);
    // For the session: the session's frame moved (a pose jump) or tracking changed.
    void Follow(const ArSession& session);

private:
    struct Entry {
        Ref<ArPlane> plane;
        Ref<Mesh> mesh;
    };
    void Rebuild(ArSession& session, int candidate, std::vector<ArPlane*>& added,
                 std::vector<ArPlane*>& updated);
    void RemoveAll(std::vector<ArPlane*>* removed);

    ArSession* session_ = nullptr;
    Ref<Material> material_;
    std::vector<Entry> planes_;
    // Per candidate: the seen patches of its surface and their area.
    std::vector<std::vector<std::uint32_t>> seen_;
    std::vector<float> seenArea_;
    std::size_t readSeen_ = 0;
    std::uint32_t generation_ = 0;
    std::uint64_t followed_ = 0;
};

}  // namespace kiln
