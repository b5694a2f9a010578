// Explosion: one explosion of the pool; plays a random sound when activated,
// drifts backward along its forward axis and deactivates itself after a while.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/object.h"

class Explosion : public engine::Component {
 public:
  float m_velocity = 0.0f;
  float m_inactiveTime = 3.0f;
  std::vector<engine::Handle<engine::AudioSource>> m_explosionAudio;

  // Deactivates the explosion's scene object; invoked by name.
  void DelayedInactive();

  const engine::MethodTable& methods() const override;
  void publishState(engine::StateWriter& writer) const override;
  std::shared_ptr<engine::Component> clone() const override { return copyOf(*this); }

 protected:
  void onEnable() override;
  void onUpdate() override;
  void onDisable() override { m_velocity = 0.0f; }
};
