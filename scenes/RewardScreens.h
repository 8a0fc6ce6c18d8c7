#pragma once

namespace kiln {
class GameObject;
class Scene;
}  // namespace kiln

namespace wispdeck {

struct PhoneScreenRefs;

// The screens the hub opens by itself, each an object named by its screen id under `parent` (the phone
// canvas), hidden until the phone shows it: the daily reward ("daily") and the review request
// ("review").
kiln::GameObject& BuildDailyScreen(kiln::Scene& scene, kiln::GameObject& parent, const PhoneScreenRefs& refs);
kiln::GameObject& BuildReviewScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                    const PhoneScreenRefs& refs);

}  // namespace wispdeck
