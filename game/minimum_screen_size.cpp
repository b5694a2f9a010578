// The projected height of an object: world size over depth, in the main
// camera's vertical field of view at the screen's height.
#include "game/minimum_screen_size.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/state_writer.h"

namespace {

// Beyond this a speck far out would fill the sky.
constexpr float MAX_SCALE = 40.0f;

}  // namespace

float MinimumScreenSize::pixelsPerUnit() const {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return 0.0f;
  const engine::Transform& eye = camera->transform();
  const float depth = glm::dot(transform().position() - eye.position(), eye.forward());
  if (depth <= camera->nearClipPlane) return 0.0f;
  const float halfHeight = depth * camera->halfViewTangent();
  return static_cast<float>(engine::Engine::current().screen().height()) / (2.0f * halfHeight);
}

float MinimumScreenSize::ScreenPixels() const { return m_worldSize * m_currentScale * pixelsPerUnit(); }

void MinimumScreenSize::onLateUpdate() {
  const float perUnit = pixelsPerUnit();
  const float atScaleOne = m_worldSize * perUnit;
  m_currentScale = atScaleOne > 0.0f ? std::clamp(m_minPixels / atScaleOne, 1.0f, MAX_SCALE) : 1.0f;
  // An unchanged scale is not written: writing it would make every pose below
  // be derived again.
  const glm::vec3 scale(m_currentScale);
  if (transform().localScale() != scale) transform().setLocalScale(scale);
}

void MinimumScreenSize::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("m_worldSize", m_worldSize);
  writer.field("m_minPixels", m_minPixels);
  writer.field("m_currentScale", m_currentScale, engine::FieldAccess::ReadOnly);
}
