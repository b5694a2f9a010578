// MissileWarning: enemy missiles drawn in a warning colour, and while one is
// within m_warningDistance of the aircraft a blinking warning label and a
// beeping sound.
#pragma once

#include <glm/vec4.hpp>

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui.h"

class MissileWarning : public engine::Component {
 public:
  // Settings.
  engine::Handle<engine::TextLabel> m_label;  // inactive while no missile is near
  engine::Handle<engine::AudioSource> m_beep;  // a loop
  float m_warningDistance = 700.0f;
  glm::vec4 m_enemyMissileColor{1.0f, 0.2f, 0.15f, 1.0f};
  glm::vec4 m_playerMissileColor{0.95f, 0.95f, 0.9f, 1.0f};

  // Run-time: an enemy missile is within the warning distance.
  bool m_isWarning = false;

  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onLateUpdate() override;
};
