// Perspective projection of cameras: viewport and screen conversions in the
// engine's axes (+x right, +y up, +z forward) and the matching GL matrices.
#include "engine/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace engine {

namespace {
// Half the view's height and width, per unit of distance along the view axis.
glm::vec2 halfExtentPerUnit(const Camera& camera) {
  const float halfHeight = camera.halfViewTangent();
  return {halfHeight * camera.aspect(), halfHeight};
}

// A screen mode of no pixels is taken as one pixel, so nothing divides by zero.
glm::vec2 screenSize() {
  const Screen& screen = Engine::current().screen();
  return {static_cast<float>(std::max(screen.width(), 1)), static_cast<float>(std::max(screen.height(), 1))};
}
}  // namespace

float Camera::halfViewTangentOf(float fieldOfView) { return std::tan(glm::radians(fieldOfView) * 0.5f); }

float Camera::aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  const glm::vec2 size = screenSize();
  return size.x / size.y;
}

glm::vec3 Camera::worldToViewportPoint(glm::vec3 world) const {
  const Transform& pose = transform();
  // The camera's own axes; its scale plays no part in the view. (Its world
  // rotation is unit: the conjugate is the inverse.)
  const glm::vec3 local = glm::conjugate(pose.rotation()) * (world - pose.position());
  const glm::vec2 half = halfExtentPerUnit(*this) * local.z;
  return {0.5f + 0.5f * local.x / half.x, 0.5f + 0.5f * local.y / half.y, local.z};
}

glm::vec3 Camera::viewportToWorldPoint(glm::vec3 viewport) const {
  const Transform& pose = transform();
  const glm::vec2 half = halfExtentPerUnit(*this) * viewport.z;
  const glm::vec3 local{(viewport.x - 0.5f) * 2.0f * half.x, (viewport.y - 0.5f) * 2.0f * half.y, viewport.z};
  return pose.position() + pose.rotation() * local;
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
  const glm::vec3 viewport = worldToViewportPoint(world);
  const glm::vec2 size = screenSize();
  return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 screen) const {
  const glm::vec2 size = screenSize();
  return viewportToWorldPoint({screen.x / size.x, screen.y / size.y, screen.z});
}

glm::mat4 Camera::viewMatrix() const {
  const Transform& pose = transform();
  // GL looks down -z: flipping z shows a GL renderer the picture we compute.
  const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f});
  const glm::mat4 toCamera = glm::mat4_cast(glm::inverse(pose.rotation()));
  return flipZ * toCamera * glm::translate(glm::mat4(1.0f), -pose.position());
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspectiveRH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Camera* Camera::main() {
  if (!Engine::exists()) return nullptr;
  // Asked several times a frame: a walk over the cameras that makes no list.
  return Engine::current().findFirst<Camera>(
      [](const Camera& camera) { return camera.enabled() && camera.sceneObject().compareTag("MainCamera"); });
}

void Camera::publishState(StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("fieldOfView", fieldOfView);
  writer.field("nearClipPlane", nearClipPlane);
  writer.field("farClipPlane", farClipPlane);
  writer.field("backgroundColor", backgroundColor);
  writer.field("depth", depth);
  writer.field("aspect", aspect(), FieldAccess::ReadOnly);
}

}  // namespace engine
