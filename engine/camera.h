// Cameras: perspective projection, and conversions between world, viewport
// (0 … 1 across the view, z = distance along the view axis) and screen
// (pixels of the current screen mode, origin bottom left).
#pragma once

#include <limits>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/component.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  int depth = 0;  // cameras draw in ascending depth

  // The screen's aspect unless one has been set.
  float aspect() const;
  void setAspect(float aspect) { aspect_ = aspect; }
  void resetAspect() { aspect_ = 0.0f; }
  // tan(fieldOfView / 2): asked for every projected point, taken again only
  // when the field of view has changed.
  float halfViewTangent() const {
    if (fieldOfView != tangentFor_) {
      tangentFor_ = fieldOfView;
      tangent_ = halfViewTangentOf(fieldOfView);
    }
    return tangent_;
  }

  glm::vec3 worldToViewportPoint(glm::vec3 world) const;
  glm::vec3 viewportToWorldPoint(glm::vec3 viewport) const;
  glm::vec3 worldToScreenPoint(glm::vec3 world) const;
  // z is the distance from the camera along its view axis.
  glm::vec3 screenToWorldPoint(glm::vec3 screen) const;

  glm::mat4 viewMatrix() const;        // right-handed GL view (looks down -z)
  glm::mat4 projectionMatrix() const;  // GL clip space

  // The enabled camera tagged "MainCamera" on an active object, or null.
  static Camera* main();

  void publishState(StateWriter& writer) const override;

 private:
  static float halfViewTangentOf(float fieldOfView);

  float aspect_ = 0.0f;
  mutable float tangentFor_ = std::numeric_limits<float>::quiet_NaN();
  mutable float tangent_ = 0.0f;
};

}  // namespace engine
