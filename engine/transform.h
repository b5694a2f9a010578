// Position, rotation and scale of a scene object relative to its parent, and
// the world values derived from the chain of parents, kept until this
// transform or one above it changes. The hierarchy itself (parent, children)
// is kept by the scene objects.
#pragma once

#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/maths.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& sceneObject() const { return owner_; }
  // Defined inline with SceneObject (scene_object.h).
  inline Transform* parent() const;
  int childCount() const;
  Transform& child(int index) const;
  // The first direct child with this name, or null.
  Transform* find(std::string_view name) const;
  void setParent(Transform* parent, bool keepWorldPose = true);

  glm::vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(glm::vec3 position) {
    localPosition_ = position;
    invalidateWorld();
  }
  glm::quat localRotation() const { return localRotation_; }
  void setLocalRotation(glm::quat rotation) {
    localRotation_ = glm::normalize(rotation);
    invalidateWorld();
  }
  glm::vec3 localScale() const { return localScale_; }
  void setLocalScale(glm::vec3 scale);
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(glm::vec3 degrees);

  // The world reads are inline: after the first read of a frame they are a
  // flag test and a copy, and the game asks for them hundreds of times.
  glm::vec3 position() const { return world().position; }
  void setPosition(glm::vec3 position);
  glm::quat rotation() const { return world().rotation; }
  void setRotation(glm::quat rotation);
  glm::vec3 eulerAngles() const;  // degrees, each in 0 … 360
  void setEulerAngles(glm::vec3 degrees);
  glm::vec3 lossyScale() const { return world().scale; }

  glm::vec3 forward() const { return rotation() * Vector3Forward; }
  glm::vec3 right() const { return rotation() * Vector3Right; }
  glm::vec3 up() const { return rotation() * Vector3Up; }

  // Inline (translate with SceneObject, in scene_object.h): the usual
  // per-frame moves of a root and turns in own axes need no call.
  inline void translate(glm::vec3 offset, Space space = Space::Self);
  void rotate(glm::vec3 eulerDegrees, Space space = Space::Self) {
    if (space == Space::World) {
      rotateInWorld(eulerDegrees);
      return;
    }
    // A turn about one own axis (most per-frame turns) is one written-out
    // product; the local rotation is unit, so the result is nearly unit.
    const glm::vec3& d = eulerDegrees;
    const int axis = d.x == 0.0f && d.y == 0.0f ? 2 : d.x == 0.0f && d.z == 0.0f ? 1 : d.y == 0.0f && d.z == 0.0f ? 0 : -1;
    if (axis >= 0) {
      localRotation_ = renormalized(turnedAboutOwnAxis(localRotation_, axis, d[axis]));
      invalidateWorld();
    } else {
      setLocalRotation(localRotation_ * quaternionFromEuler(eulerDegrees));
    }
  }
  // Turns +z toward the target, keeping +y as near to worldUp as it can.
  void lookAt(glm::vec3 target, glm::vec3 worldUp = {0.0f, 1.0f, 0.0f});

  glm::vec3 transformPoint(glm::vec3 localPoint) const;
  glm::vec3 inverseTransformPoint(glm::vec3 worldPoint) const;
  glm::vec3 transformDirection(glm::vec3 localDirection) const;
  glm::vec3 inverseTransformDirection(glm::vec3 worldDirection) const;

  // Forgets the world pose of this transform and everything below it: the
  // scene objects call it when the parent changes.
  void parentChanged() { invalidateWorld(); }

 private:
  struct WorldPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    // Not moved, turned or scaled at all, as a pool's or a group's holder is:
    // the arithmetic of the poses below gives their local values, so it is
    // left out (the same values for finite ones; only a zero's sign may differ).
    bool unmoved = true;
    void noteUnmoved() {
      unmoved = position == glm::vec3(0.0f) && rotation == QuaternionIdentity && scale == glm::vec3(1.0f);
    }
  };
  // The world pose, derived from the parent's on the first read after a change.
  const WorldPose& world() const { return worldValid_ ? world_ : deriveWorld(); }
  const WorldPose& deriveWorld() const;
  // A transform whose pose is out of date has every descendant out of date
  // too, so marking stops at the first one already marked.
  void invalidateWorld() {
    if (worldValid_) invalidateSubtree();
  }
  void invalidateSubtree();
  void invalidateChildren();
  // This transform's world position and rotation under the parent's world pose.
  glm::vec3 positionBelow(const WorldPose& above) const;
  glm::quat rotationBelow(const WorldPose& above) const;
  void translateChild(glm::vec3 offset, Space space);
  void rotateInWorld(glm::vec3 eulerDegrees);

  // What a per-frame move or turn touches comes first, in one cache line.
  SceneObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // always unit: every setter normalises
  mutable bool worldValid_ = false;
  glm::vec3 localScale_{1.0f};
  mutable WorldPose world_;
};

}  // namespace engine
