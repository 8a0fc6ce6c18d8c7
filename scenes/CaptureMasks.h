#pragma once

namespace kiln {
class LayerTable;
}

namespace wispdeck {

class EvidenceCapture;

// Sets the capture's six camera masks from the game's layer table. Only photos and video frames draw the
// photo-only evidence: the player's view and the tripod's live camera leave it out. Only the detection
// passes draw the key-colour stand-ins, with the scanned room in front of them.
void SetCaptureMasks(EvidenceCapture& capture, const kiln::LayerTable& layers);

}  // namespace wispdeck
