#pragma once

namespace kiln {

class Resources;

// Teaches `resources` to load ".wav" files as AudioClips. A file that cannot be read or decoded gives a
// null Ref, and the reason goes to the log through Resources.
void RegisterWavLoader(Resources& resources);

}  // namespace kiln
