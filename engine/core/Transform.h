#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace kiln {

enum class Space { Self, World };

// Position, rotation and scale of an object, relative to its parent. World values are computed from the
// hierarchy when read and cached until this transform or an ancestor is written.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    glm::vec3 localPosition() const;
    void SetLocalPosition(glm::vec3 position);
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale);
    void SetLocalPositionAndRotation(glm::vec3 position, glm::quat rotation);

    glm::vec3 position() const;
    void SetPosition(glm::vec3 position);
    glm::quat rotation() const;
    void SetRotation(glm::quat rotation);
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);
    glm::vec3 lossyScale() const;

    glm::vec3 eulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    void SetForward(glm::vec3 forward);

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local pose is kept under the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    std::size_t childCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const { return *children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names "a/b/c" below this transform.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    void LookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));
    void LookAt(const Transform& target, glm::vec3 worldUp = glm::vec3(0, 1, 0));
    void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    void Rotate(glm::vec3 axis, float degrees, Space space = Space::Self);
    void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    void Translate(glm::vec3 offset, Space space = Space::Self);

    glm::vec3 TransformPoint(glm::vec3 point) const;
    glm::vec3 InverseTransformPoint(glm::vec3 point) const;
    glm::vec3 TransformDirection(glm::vec3 direction) const;
    glm::vec3 InverseTransformDirection(glm::vec3 direction) const;
    glm::vec3 TransformVector(glm::vec3 vector) const;
    glm::vec3 InverseTransformVector(glm::vec3 vector) const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    // Rises whenever this transform or an ancestor is written: a reader that keeps the last value seen
    // knows whether the world pose may have moved.
    std::uint64_t version() const { return version_; }

protected:
    // Rect transforms derive their local position from the parent's rectangle when read.
    virtual bool derivesLocalPosition() const { return false; }
    virtual glm::vec3 DerivedLocalPosition() const { return localPosition_; }
    virtual void StoreLocalPosition(glm::vec3 position) { localPosition_ = position; }
    void Changed();

private:
    friend class Engine;

    void UpdateWorld() const;
    void Detach();

    glm::vec3 localPosition_{0, 0, 0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t version_ = 1;

    mutable bool worldDirty_ = true;
    mutable glm::mat4 world_{1};
    mutable glm::quat worldRotation_{1, 0, 0, 0};
    mutable glm::vec3 worldScale_{1, 1, 1};
};

}  // namespace kiln
