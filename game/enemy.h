// Enemy: the target of locking and missiles. Carries the lock flags, keeps its
// crosshair marker on its screen position, plays a fly-by sound near the
// camera and leaves an explosion when it is deactivated in front of it.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/renderers.h"
#include "engine/scene_object.h"

class Enemy;
class LevelManager;

// The aircraft's list of locked enemies. The aircraft owns it; every enemy it
// has locked shares it, so an enemy can take itself out when deactivated.
using EnemyList = std::vector<engine::Handle<Enemy>>;

class Enemy : public engine::Component {
 public:
  // Squared distance to the camera within which the fly-by sound plays (120 units).
  static constexpr float FLYBY_DISTANCE_SQR = 14400.0f;
  // Launch speed of the explosion left on deactivation.
  static constexpr float EXPLOSION_VELOCITY = 150.0f;

  engine::Handle<engine::SceneObject> m_activeCrosshair;  // the marker's object
  engine::Handle<engine::MeshRenderer> m_activeCrosshairRenderer;
  std::shared_ptr<EnemyList> m_targetedEnemies = std::make_shared<EnemyList>();
  std::vector<engine::Handle<engine::AudioSource>> m_engineFlyby;
  engine::Handle<engine::Camera> m_camera;
  engine::Handle<LevelManager> m_levelManager;
  bool m_isActive = false;
  bool m_isCrosshaired = false;
  bool m_isMissileTracing = false;

  void publishState(engine::StateWriter& writer) const override;
  // A copy starts with a list of its own, not the original's.
  std::shared_ptr<engine::Component> clone() const override;

 protected:
  void onEnable() override;
  void onStart() override;
  void onUpdate() override;
  void onDisable() override;

 private:
  void placeCrosshair(const engine::Camera& camera);
  void playFlyby(const engine::Camera& camera);
};
