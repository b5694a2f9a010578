// One missile: homes in on its target, scores or does damage on reaching it,
// then fades out and goes back to the pool after a delay.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/renderers.h"
#include "engine/scene_object.h"

class Enemy;
class AirController;
class LevelManager;

class MissileMover : public engine::Component {
 public:
  float m_delayedInactiveTime = 3.0f;
  float m_moveSpeed = 5.0f;
  float m_lerpLag = 2.0f;
  std::vector<engine::Handle<engine::ParticleSystem>> m_particles;
  engine::Handle<engine::SceneObject> m_target;
  engine::Handle<Enemy> m_enemy;
  engine::Handle<engine::MeshRenderer> m_thisRenderer;
  engine::Handle<AirController> m_player;
  engine::Handle<LevelManager> m_levelManager;

  // Ends the flight: dark, trails stopped, deactivation scheduled.
  void Deactivate();
  void DelayedInactive();

  const engine::MethodTable& methods() const override;
  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  void reachTarget();
};
