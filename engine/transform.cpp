// World values of transforms through the chain of parents (cached until a
// change above or here), and moves in own or world axes.
#include "engine/transform.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/maths.h"
#include "engine/scene_object.h"

namespace engine {

int Transform::childCount() const { return static_cast<int>(owner_.children().size()); }

Transform& Transform::child(int index) const { return owner_.children().at(static_cast<size_t>(index))->transform(); }

Transform* Transform::find(std::string_view name) const {
  for (SceneObject* child : owner_.children()) {
    if (child->name() == name) return &child->transform();
  }
  return nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
  SceneObject* newParent = parent != nullptr ? &parent->sceneObject() : nullptr;
  if (newParent == owner_.parent_) return;
  for (SceneObject* up = newParent; up != nullptr; up = up->parent_) {
    if (up == &owner_) return;  // would make a cycle
  }
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();
  const bool wasActive = owner_.activeInHierarchy_;
  if (owner_.parent_ != nullptr) std::erase(owner_.parent_->children_, &owner_);
  owner_.parent_ = newParent;
  if (newParent != nullptr) newParent->children_.push_back(&owner_);
  invalidateWorld();
  if (keepWorldPose) {
    setPosition(worldPosition);
    setRotation(worldRotation);
    const glm::vec3 parentScale = parent != nullptr ? parent->lossyScale() : glm::vec3(1.0f);
    setLocalScale(worldScale / parentScale);
  }
  owner_.refreshActiveInHierarchy();
  if (wasActive != owner_.activeInHierarchy_) owner_.engine().activeStateChanged(owner_, owner_.activeInHierarchy_);
}

glm::vec3 Transform::positionBelow(const WorldPose& above) const {
  if (above.unmoved) return localPosition_;
  return above.position + above.rotation * (above.scale * localPosition_);
}

glm::quat Transform::rotationBelow(const WorldPose& above) const {
  // Both factors are unit, so one Newton step brings the product back to unit.
  return renormalized(above.unmoved ? localRotation_ : above.rotation * localRotation_);
}

const Transform::WorldPose& Transform::deriveWorld() const {
  if (const Transform* up = parent()) {
    const WorldPose& above = up->world();
    world_.position = positionBelow(above);
    world_.rotation = rotationBelow(above);
    world_.scale = above.unmoved ? localScale_ : above.scale * localScale_;
  } else {
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  world_.noteUnmoved();
  worldValid_ = true;
  return world_;
}

void Transform::invalidateSubtree() {
  worldValid_ = false;
  invalidateChildren();
}

void Transform::invalidateChildren() {
  for (SceneObject* child : owner_.children_) child->transform_.invalidateWorld();
}

void Transform::setLocalScale(glm::vec3 scale) {
  localScale_ = scale;
  invalidateWorld();
}

glm::vec3 Transform::localEulerAngles() const { return eulerFromQuaternion(localRotation_); }

void Transform::setLocalEulerAngles(glm::vec3 degrees) {
  localRotation_ = quaternionFromEuler(degrees);
  invalidateWorld();
}

// A set world position or rotation leaves the other two parts of a known
// world pose as they were, so the pose is kept and its changed part worked out
// as a read would (the same bits); only the poses below are forgotten. Moved
// objects are read again in the same frame, mostly right away.
void Transform::setPosition(glm::vec3 position) {
  const Transform* up = parent();
  localPosition_ = up != nullptr ? up->inverseTransformPoint(position) : position;
  if (!worldValid_) return;
  world_.position = up != nullptr ? positionBelow(up->world_) : localPosition_;
  world_.noteUnmoved();
  invalidateChildren();
}

void Transform::setRotation(glm::quat rotation) {
  const Transform* up = parent();
  // A world rotation is unit, so its conjugate is its inverse.
  const bool turnedAbove = up != nullptr && !up->world().unmoved;
  localRotation_ = glm::normalize(turnedAbove ? glm::conjugate(up->world_.rotation) * rotation : rotation);
  if (!worldValid_) return;
  world_.rotation = up != nullptr ? rotationBelow(up->world_) : localRotation_;
  world_.noteUnmoved();
  invalidateChildren();
}

glm::vec3 Transform::eulerAngles() const { return eulerFromQuaternion(rotation()); }
void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(quaternionFromEuler(degrees)); }

void Transform::translateChild(glm::vec3 offset, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::rotateInWorld(glm::vec3 eulerDegrees) {
  const glm::quat turn = quaternionFromEuler(eulerDegrees);
  const glm::quat world = rotation();
  setRotation(turn * world);
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
  const glm::vec3 direction = target - position();
  if (glm::dot(direction, direction) < 1e-12f) return;
  setRotation(lookRotation(direction, worldUp));
}

glm::vec3 Transform::transformPoint(glm::vec3 localPoint) const {
  const WorldPose& pose = world();
  if (pose.unmoved) return localPoint;
  return pose.position + pose.rotation * (pose.scale * localPoint);
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 worldPoint) const {
  const WorldPose& pose = world();
  if (pose.unmoved) return worldPoint;
  const glm::vec3 scale = pose.scale;
  const glm::vec3 local = glm::conjugate(pose.rotation) * (worldPoint - pose.position);
  return {scale.x != 0 ? local.x / scale.x : 0.0f, scale.y != 0 ? local.y / scale.y : 0.0f,
          scale.z != 0 ? local.z / scale.z : 0.0f};
}

glm::vec3 Transform::transformDirection(glm::vec3 localDirection) const { return rotation() * localDirection; }
glm::vec3 Transform::inverseTransformDirection(glm::vec3 worldDirection) const {
  return glm::conjugate(rotation()) * worldDirection;
}

}  // namespace engine
