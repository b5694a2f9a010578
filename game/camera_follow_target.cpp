// CameraFollowTarget: proportional follow each frame; limits, look-ahead and
// the target's roll late in the frame, after the target has moved.
#include "game/camera_follow_target.h"

#include "engine/engine.h"
#include "engine/maths.h"
#include "engine/state_writer.h"

// Each update restarts the camera at its offset and moves it a fraction of the way to the target,
// so the follow is a fixed proportion and nothing accumulates between frames. The late step then
// limits that position, turns the camera toward a point near the target and copies the target's
// roll. Without a target, the camera rests at the offset, still limited.
void CameraFollowTarget::onUpdate() {
  transform().setLocalPosition(offset);
  if (const engine::SceneObject* followed = target.get()) FollowTarget(followed->transform());
}

void CameraFollowTarget::FollowTarget(const engine::Transform& t) {
  const glm::vec3 p = transform().localPosition();
  const glm::vec3 q = t.localPosition();
  // Z keeps the camera's own value, so only X and Y follow. With offset.x 0, target x 10 and
  // smoothTime 0.1, x becomes 1.
  transform().setLocalPosition(engine::lerp(p, glm::vec3(q.x + offset.x, q.y + offset.y, p.z), smoothTime));
}

void CameraFollowTarget::onLateUpdate() {
  engine::Transform& own = transform();
  glm::vec3 local = own.localPosition();
  // Not std::clamp: limits entered the wrong way round must not be undefined behaviour.
  const auto clamp = [](float value, glm::vec2 limits) {
    return value < limits.x ? limits.x : (value > limits.y ? limits.y : value);
  };
  local.x = clamp(local.x, limitsH);
  local.y = clamp(local.y, limitsV);
  own.setLocalPosition(local);

  const engine::SceneObject* followed = target.get();
  if (followed == nullptr) return;
  const float dt = static_cast<float>(engine::Engine::current().clock().deltaTime());
  // The look-at offset is added along world Z, and the limits are applied first because the
  // direction starts from the final camera position.
  const glm::vec3 look =
      followed->transform().position() - own.position() + glm::vec3(0.0f, 0.0f, m_lookAtHeightOffset);
  // Covers dt * 5 of the remaining turn: a tenth at dt 0.02.
  own.setRotation(engine::lerp(own.rotation(), engine::lookRotation(look, engine::Vector3Up), dt * 5.0f));
  const glm::vec3 angles = own.eulerAngles();
  own.setRotation(engine::quaternionFromEuler({angles.x, angles.y, followed->transform().eulerAngles().z}));
}

void CameraFollowTarget::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("target", target ? std::string_view(target->name()) : std::string_view());
  writer.field("offset", offset);
  writer.field("limitsV", limitsV);
  writer.field("limitsH", limitsH);
  writer.field("smoothTime", smoothTime);
  writer.field("m_lookAtHeightOffset", m_lookAtHeightOffset);
  writer.field("m_currentHeightOffset", m_currentHeightOffset);
}
