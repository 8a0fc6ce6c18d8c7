#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace kiln {

class ArAnchor;
class ArSession;

// The tracked anchors of the session, in the order they were added.
class ArAnchorManager : public Component {
public:
    std::vector<ArAnchor*> trackables() const;
    int trackableCount() const;
    // The anchor with that id, or null.
    ArAnchor* GetAnchor(std::string_view trackableId) const;

private:
    ArSession* session() const;
};

}  // namespace kiln
