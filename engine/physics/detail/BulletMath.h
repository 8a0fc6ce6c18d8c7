/*
 * Converts vectors, rotations and poses between glm and Bullet, for the code that hands values to
 * the simulation and reads them back.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/detail/Pose.h"

namespace kiln::detail {

inline btVector3 ToBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
// glm takes w first here, while Bullet's constructor takes it last.
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBullet(const Pose& pose) {
    return btTransform(ToBullet(pose.rotation), ToBullet(pose.position));
}
inline Pose ToPose(const btTransform& transform) {
    return {ToGlm(transform.getOrigin()), glm::normalize(ToGlm(transform.getRotation()))};
}

}  // namespace kiln::detail
