/*
 * Drives a simple walk, crouch and breathing animation from named parameters. Each LateUpdate
 * passes the frame time to Evaluate, which binds the bones on first use, advances the blend
 * weights and the two cycle clocks, and then writes every found bone's local pose. Poses are built
 * from the rest pose stored by Bind, not from the previous frame, so they do not drift. Without a
 * rig, Evaluate returns at once.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"

namespace kiln {
namespace {

// Depth first below `root`, the first transform with the name.
Transform* FindBone(Transform& root, const std::string& name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name() == name) {
            return child;
        }
        // A child's whole subtree is searched before its next sibling, which decides the winner
        // when a name occurs twice.
        if (Transform* found = FindBone(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Steps towards the target without passing it: from 0.9 to 1 with a step of 0.25 gives 1.
float Approach(float current, float target, float maxStep) {
    return current < target ? std::min(target, current + maxStep) : std::max(target, current - maxStep);
}

}  // namespace

void Animator::SetFloat(std::string_view name, float value) {
    // The map's transparent comparison finds a string_view directly; a std::string is created only
    // for a new name.
    auto it = floats_.find(name);
    if (it == floats_.end()) {
        floats_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    // A parameter that was never set reads as 0, and a bool as false.
    return it == floats_.end() ? 0.0f : it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
    auto it = bools_.find(name);
    if (it == bools_.end()) {
        bools_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

bool Animator::HasParameter(std::string_view name) const {
    return floats_.contains(name) || bools_.contains(name);
}

void Animator::SetRig(ProceduralRig rig) {
    rig_ = std::move(rig);
    // Makes the next Evaluate look up the new rig's bones.
    bound_ = false;
}

// Needs a rig to be set. The local pose each bone has at this moment becomes its rest pose.
void Animator::Bind() {
    bound_ = true;
    const ProceduralRig& rig = *rig_;
    auto bind = [&](Bone& bone, const std::string& name) {
        // Clears what an earlier rig left, so a name that is not found ends with a null transform
        // and Pose skips it.
        bone = Bone{};
        bone.transform = FindBone(transform(), name);
        if (bone.transform != nullptr) {
            bone.position = bone.transform->localPosition();
            bone.rotation = bone.transform->localRotation();
        }
    };
    bind(hips_, rig.hips);
    bind(head_, rig.head);
    bind(leftArm_, rig.leftArm);
    bind(rightArm_, rig.rightArm);
    bind(leftLeg_, rig.leftLeg);
    bind(rightLeg_, rig.rightLeg);
}

void Animator::Pose(Bone& bone, glm::vec3 offset, glm::quat turn) const {
    if (bone.transform != nullptr) {
        // Multiplying the turn on the right applies it in the bone's own rest frame.
        bone.transform->SetLocalPositionAndRotation(bone.position + offset, bone.rotation * turn);
    }
}

void Animator::Evaluate(float dt) {
    if (!rig_) {
        return;
    }
    if (!bound_) {
        Bind();
    }
    const ProceduralRig& rig = *rig_;
    dt = std::max(0.0f, dt) * speed_;
    const float moveSpeed = GetFloat(rig.speedParameter);
    const float crouch = Clamp01(GetFloat(rig.crouchParameter));
    // The weights move linearly: at the default rate of 4 a full blend takes a quarter of a
    // second.
    walkWeight_ = Approach(walkWeight_, GetBool(rig.walkingParameter) ? 1.0f : 0.0f, rig.blendRate * dt);
    idleWeight_ = Approach(idleWeight_, GetBool(rig.idleParameter) ? 1.0f : 0.0f, rig.blendRate * dt);
    // Adding up the phase step by step keeps the stride from jumping when the speed changes.
    // Wrapping it at a full turn leaves the sine unchanged and keeps the number small.
    phase_ = std::fmod(phase_ + 2 * kPi * rig.stepsPerSecond * std::abs(moveSpeed) * dt, 2 * kPi);
    // The lower limit on the period prevents division by zero here and in the sine below.
    clock_ = std::fmod(clock_ + dt, std::max(rig.breathePeriod, 1e-3f));

    // The swing grows with the speed up to a full stride at speed 1.
    const float swing = std::sin(phase_) * walkWeight_ * std::min(1.0f, std::abs(moveSpeed));
    const glm::vec3 sideways(1, 0, 0);
    const float breathe =
        std::sin(2 * kPi * clock_ / std::max(rig.breathePeriod, 1e-3f)) * rig.breatheHeight * idleWeight_;
    Pose(hips_, {0, breathe - crouch * rig.crouchHipDrop, 0}, glm::quat(1, 0, 0, 0));
    Pose(head_, {0, -crouch * rig.crouchHeadDrop, 0}, AngleAxis(crouch * rig.crouchHeadBowDegrees, sideways));
    // Legs swing in opposition, and each arm opposes the leg on its side. At full walk weight,
    // speed 0.5 and the peak of the sine, swing is 0.5, which turns a leg by 15 of the default 30
    // degrees.
    Pose(leftLeg_, {0, 0, 0}, AngleAxis(swing * rig.strideDegrees, sideways));
    Pose(rightLeg_, {0, 0, 0}, AngleAxis(-swing * rig.strideDegrees, sideways));
    Pose(leftArm_, {0, 0, 0}, AngleAxis(-swing * rig.armSwingDegrees, sideways));
    Pose(rightArm_, {0, 0, 0}, AngleAxis(swing * rig.armSwingDegrees, sideways));
}

void Animator::LateUpdate() {
    Evaluate(engine().time().deltaTime());
}

}  // namespace kiln
