#pragma once

namespace kiln {
class GameObject;
class Scene;
}  // namespace kiln

namespace wispdeck {

struct PhoneScreenRefs;

// The builders of the phone's settings, reward and mascot screens. Each makes one object named by its
// screen id under `parent` (the phone canvas), hidden until the phone shows it.

// The settings screens, each with its own SettingsUI.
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

// The screens the hub opens by itself: the daily reward ("daily") and the review request ("review").
kiln::GameObject& BuildDailyScreen(kiln::Scene& scene, kiln::GameObject& parent, const PhoneScreenRefs& refs);
kiln::GameObject& BuildReviewScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                    const PhoneScreenRefs& refs);

// The help mascot's screens: help ("help", with a close control) and the tutorial question
// ("tutorial-ask", answered with the hub's handlers from `refs`).
kiln::GameObject& BuildHelpScreen(kiln::Scene& scene, kiln::GameObject& parent, const PhoneScreenRefs& refs);
kiln::GameObject& BuildTutorialAskScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                         const PhoneScreenRefs& refs);

}  // namespace wispdeck
