#pragma once

namespace kiln {
class GameObject;
class Scene;
}  // namespace kiln

namespace wispdeck {

struct PhoneScreenRefs;

// The phone's settings screens, each an object named by its screen id under `parent` (the phone
// canvas), hidden until the phone shows it, with its own SettingsUI.
kiln::GameObject& BuildSettingsScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                      const PhoneScreenRefs& refs);
kiln::GameObject& BuildAudioScreen(kiln::Scene& scene, kiln::GameObject& parent, const PhoneScreenRefs& refs);
kiln::GameObject& BuildQualitySettingsScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                             const PhoneScreenRefs& refs);
kiln::GameObject& BuildGameSettingsScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                          const PhoneScreenRefs& refs);
kiln::GameObject& BuildDebugScreen(kiln::Scene& scene, kiln::GameObject& parent, const PhoneScreenRefs& refs);
kiln::GameObject& BuildSupportScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                     const PhoneScreenRefs& refs);
kiln::GameObject& BuildSocialsScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                     const PhoneScreenRefs& refs);
kiln::GameObject& BuildCreditsScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                     const PhoneScreenRefs& refs);
// The policies prompt: it has no close control, as the game waits for the agreement.
kiln::GameObject& BuildPoliciesScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                      const PhoneScreenRefs& refs);

}  // namespace wispdeck
