#pragma once

namespace kiln {
class GameObject;
class Scene;
}  // namespace kiln

namespace wispdeck {

struct PhoneScreenRefs;

// The help mascot's two screens, each an object named by its screen id under `parent` (the phone
// canvas), hidden until the phone shows it: the help screen ("help", with a close control) and the
// tutorial question ("tutorial-ask", answered with the hub's handlers from `refs`).
kiln::GameObject& BuildHelpScreen(kiln::Scene& scene, kiln::GameObject& parent, const PhoneScreenRefs& refs);
kiln::GameObject& BuildTutorialAskScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                         const PhoneScreenRefs& refs);

}  // namespace wispdeck
