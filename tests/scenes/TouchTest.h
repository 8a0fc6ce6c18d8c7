#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ar/ArSession.h"
#include "engine/input/SimulatedPhone.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "scene/Equipment.h"
#include "scene/ToolDesk.h"
#include "tests/scenes/GameSceneTest.h"

namespace wispdeck::testing {

// The game scene with the room scanned, the desk standing on the open floor with the bought items on it,
// the phone showing its plain view and held without tremor. Touches go through the touch service, so the
// hub reads them in its own frame as it reads a finger.
class TouchTest : public GameSceneTest {
protected:
    TouchTest();

    kiln::ArSession& session();
    kiln::SimulatedPhone& hand();
    kiln::Camera& mainCamera();
    ToolDesk& desk();
    glm::vec3 Eye();
    float ScreenHeight();
    glm::vec2 Middle();

    // The phone at `eye` looking straight at `target`, once the camera has followed it.
    void Look(glm::vec3 eye, glm::vec3 target);
    // The phone `distance` from the point on the way to `from`, looking at it.
    void LookFrom(glm::vec3 target, glm::vec3 from, float distance);

    // Long enough with the phone still for the hand's lag and sway after a turn to die away.
    void HoldStill();

    // What the hub's ray through that point of the screen meets, as the hub casts it.
    std::optional<kiln::RaycastHit> Aimed(std::optional<glm::vec2> at = std::nullopt);
    // Steps the phone back or forth along its view until that ray meets its target `reach` away, and
    // never nearer, so a reach of exactly the limit counts as the limit.
    void Reach(float reach);

    // A finger down at `from`, held `hold` seconds in frames of at most `step`, lifted at `from + moved`;
    // the hub has read the lift when this returns.
    void Touch(glm::vec2 from, glm::vec2 moved, float hold, float step = 1.0f / 60.0f);
    void Tap(glm::vec2 at);
    void Tap();

    // The first bought item of that template name.
    Equipment& Item(const std::string& name);
    // Looks at the item from `distance` away and taps it.
    void PickUp(Equipment& item, float distance = 0.8f);
    bool Held(const Equipment& item);
    // The error banner is up with that refusal (it frames the text with its own marks).
    bool Refused(const std::string& text);
    void ClearBanner();

    static constexpr std::int64_t kNow = 40'000'000'000'000'000;
    // Over the open floor, where the desk is not.
    static constexpr glm::vec3 kStand{-1.5f, 1.4f, 0.2f};
    static constexpr glm::vec3 kDeskSpot{-0.6f, 0, 1.2f};
    static constexpr glm::vec3 kDeskFront{-0.6f, 1.4f, 0.2f};
};

}  // namespace wispdeck::testing
