// CameraFollowTarget: the main camera follows its target in proportion, stays
// within limits, looks ahead of it and copies its roll, late in each frame.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

class CameraFollowTarget : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> target;
  glm::vec3 offset{0.0f, 0.0f, 0.0f};
  glm::vec2 limitsV{-3.0f, 3.0f};
  glm::vec2 limitsH{-5.0f, 5.0f};
  float smoothTime = 0.0f;
  float m_lookAtHeightOffset = 10.0f;
  float m_currentHeightOffset = 0.0f;

  // One follow step of the camera's local position toward `t`.
  void FollowTarget(const engine::Transform& t);

  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onUpdate() override;
  void onLateUpdate() override;
};
