// Noticing a hit by the health going down, then fading the flash and the
// shake out over their times. The shake is a fixed wobble, not random, so the
// engine's random sequence, and the game, stay as they are.
#include "game/hit_feedback.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/state_writer.h"

void HitFeedback::onUpdate() {
  // A follow that ran earlier in the frame has put the camera where it belongs:
  // taking the shake off that would shake it the other way.
  engine::SceneObject* camera = m_camera.get();
  if (camera != nullptr && camera->transform().position() == m_shakenAt) {
    camera->transform().setPosition(m_shakenAt - m_shakeApplied);
  }
  m_shakeApplied = glm::vec3(0.0f);
}

void HitFeedback::onLateUpdate() {
  const float dt = static_cast<float>(engine::Engine::current().clock().deltaTime());
  if (const BasicHealth* health = m_health.get()) {
    if (m_lastHealth >= 0.0f && health->m_currentHealth < m_lastHealth) {
      m_timeSinceHit = 0.0f;
      if (engine::AudioSource* sound = m_hitSound.get()) sound->play();
    } else {
      m_timeSinceHit += dt;
    }
    m_lastHealth = health->m_currentHealth;
  }
  if (engine::UiImage* flash = m_flash.get()) {
    flash->color.a = 0.45f * std::clamp(1.0f - m_timeSinceHit / m_flashTime, 0.0f, 1.0f);
  }
  engine::SceneObject* camera = m_camera.get();
  if (camera == nullptr || m_timeSinceHit >= m_shakeTime) return;
  const float strength = m_shakeAmount * (1.0f - m_timeSinceHit / m_shakeTime);
  m_shakeApplied = strength * glm::vec3(std::sin(m_timeSinceHit * 90.0f), std::cos(m_timeSinceHit * 77.0f), 0.0f);
  camera->transform().setPosition(camera->transform().position() + m_shakeApplied);
  m_shakenAt = camera->transform().position();
}

void HitFeedback::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("m_flashTime", m_flashTime);
  writer.field("m_shakeTime", m_shakeTime);
  writer.field("m_shakeAmount", m_shakeAmount);
  writer.field("m_timeSinceHit", m_timeSinceHit, engine::FieldAccess::ReadOnly);
}
