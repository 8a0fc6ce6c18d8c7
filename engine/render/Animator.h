#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace kiln {

class Transform;

// The poses an Animator drives, by the names of the bones (descendant objects) they move. Bones that are
// not found are left alone. Angles in degrees, lengths in metres.
struct ProceduralRig {
    std::string hips = "Hips";
    std::string head = "Head";
    std::string leftArm = "LeftArm";
    std::string rightArm = "RightArm";
    std::string leftLeg = "LeftLeg";
    std::string rightLeg = "RightLeg";

    // Walking swings the legs about their local x axis by stride x sin(phase), the arms the other way;
    // the phase advances by stepsPerSecond x 2 pi x speed a second.
    float strideDegrees = 30;
    float armSwingDegrees = 20;
    float stepsPerSecond = 1.2f;
    // Crouching lowers the hips, and the head a little further, and bows the head forward.
    float crouchHipDrop = 0.35f;
    float crouchHeadDrop = 0.15f;
    float crouchHeadBowDegrees = 15;
    // Idle breathing: the hips rise and fall by this much over this period.
    float breatheHeight = 0.01f;
    float breathePeriod = 3;
    // How fast walking and idling blend in and out, per second.
    float blendRate = 4;

    // The parameters read.
    std::string speedParameter = "Speed";
    std::string crouchParameter = "Crouch";
    std::string walkingParameter = "Walking";
    std::string idleParameter = "Idle";
};

// Float and bool parameters by name, and procedural poses of a hierarchy of rigid parts driven by them: a
// walk cycle, a crouch and an idle sway. It poses its bones after every Update (in LateUpdate); a model
// without a rig keeps its parameters but moves nothing (hasController() is false).
class Animator : public Component {
public:
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    void SetRig(ProceduralRig rig);
    bool hasController() const { return rig_.has_value(); }
    // Playback speed of the cycles.
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // Poses the bones for `dt` seconds more of animation (LateUpdate does so with the frame time).
    void Evaluate(float dt);

    void LateUpdate() override;

private:
    struct Bone {
        Transform* transform = nullptr;
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
    };
    void Bind();
    void Pose(Bone& bone, glm::vec3 offset, glm::quat turn) const;

    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> bools_;
    std::optional<ProceduralRig> rig_;
    float speed_ = 1;
    bool bound_ = false;
    Bone hips_;
    Bone head_;
    Bone leftArm_;
    Bone rightArm_;
    Bone leftLeg_;
    Bone rightLeg_;
    float phase_ = 0;
    float clock_ = 0;
    float walkWeight_ = 0;
    float idleWeight_ = 0;
};

}  // namespace kiln
