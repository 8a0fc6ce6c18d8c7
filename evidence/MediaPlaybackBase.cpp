#include "evidence/MediaPlaybackBase.h"

namespace wispdeck {

// The shared steps of the playback screens; stubs until playback lands.
void MediaPlaybackBase::Start() {}
void MediaPlaybackBase::OnEnable() {}
void MediaPlaybackBase::OnDisable() {}
void MediaPlaybackBase::OnDestroy() {}
void MediaPlaybackBase::TrashEvidence() {}
void MediaPlaybackBase::ArchiveEvidence() {}
void MediaPlaybackBase::SelectThisAsEvidence() {}
void MediaPlaybackBase::ViewEvidence() {}
void MediaPlaybackBase::SetTimers() {}

}  // namespace wispdeck
