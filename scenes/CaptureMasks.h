#pragma once

namespace kiln {
class LayerTable;
}

namespace wispdeck {

class EvidenceCapture;

// Sets the capture's six camera masks from the game's layer table. Only the capture cameras draw the
// photo-only evidence: the player's view and the tripod's live camera leave it out, photos, video frames
// and the detection passes take it in.
void SetCaptureMasks(EvidenceCapture& capture, const kiln::LayerTable& layers);

}  // namespace wispdeck
