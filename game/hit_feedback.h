// HitFeedback: when the aircraft loses health, a red flash over the screen,
// a short shake of the camera and the hit sound.
#pragma once

#include <glm/vec3.hpp>

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "game/basic_health.h"

class HitFeedback : public engine::Component {
 public:
  // Settings.
  engine::Handle<BasicHealth> m_health;
  engine::Handle<engine::UiImage> m_flash;  // a full-screen image, clear until a hit
  engine::Handle<engine::SceneObject> m_camera;
  engine::Handle<engine::AudioSource> m_hitSound;
  float m_flashTime = 0.4f;
  float m_shakeTime = 0.35f;
  float m_shakeAmount = 1.2f;  // world units at the start of the shake

  // Run-time: game time since the last hit (large before the first).
  float m_timeSinceHit = 1000.0f;

  void publishState(engine::StateWriter& writer) const override;

 protected:
  // The shake of the last frame comes off, unless something has placed the
  // camera anew since.
  void onUpdate() override;
  // After the camera has followed the aircraft, so the shake is seen.
  void onLateUpdate() override;

 private:
  float m_lastHealth = -1.0f;
  glm::vec3 m_shakeApplied{0.0f};
  glm::vec3 m_shakenAt{0.0f};  // where the shake left the camera
};
