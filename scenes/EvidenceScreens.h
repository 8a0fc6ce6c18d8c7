#pragma once

#include <string>

namespace kiln {
class Engine;
class GameObject;
class Scene;
}  // namespace kiln

namespace wispdeck {

class AddStashEvidenceButton;
class Controller;
class MainUI;
struct PhoneScreenRefs;

// The builders of the phone's evidence screens. Each makes one object named by its screen id under
// `parent` (the phone canvas), hidden until the phone shows it.

// The camera ("camera") and video ("video") screens with their capture buttons, cool-down timers and the
// record indicator.
kiln::GameObject& BuildCameraScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                    const PhoneScreenRefs& refs);
kiln::GameObject& BuildVideoScreen(kiln::Scene& scene, kiln::GameObject& parent, const PhoneScreenRefs& refs);
// The capture behind them: the detection camera beside the AR camera, the flash overlay over the phone
// and the capture component on an object that stays active on every screen. Runs after the screens.
void BuildCaptureRig(kiln::Engine& engine, Controller& hub, MainUI& shell, kiln::GameObject& canvas);

// The photo ("playbackphoto") and video ("playbackvideo") playback screens.
kiln::GameObject& BuildPhotoPlaybackScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                           const PhoneScreenRefs& refs);
kiln::GameObject& BuildVideoPlaybackScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                           const PhoneScreenRefs& refs);

// The stash ("stash") with its two grids of tiles.
kiln::GameObject& BuildStashScreen(kiln::Scene& scene, kiln::GameObject& parent, const PhoneScreenRefs& refs);
// An evidence slot under `parent`, named `name`: the analysis screen's, and the request screen's template.
AddStashEvidenceButton& BuildEvidenceSlot(kiln::GameObject& parent, std::string name,
                                          const PhoneScreenRefs& refs);

// The analyze app ("analyze") with its slot, dial, shortcuts and collect button.
kiln::GameObject& BuildAnalyzeScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                     const PhoneScreenRefs& refs);

}  // namespace wispdeck
