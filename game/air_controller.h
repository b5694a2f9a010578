// The player's aircraft: steering and leaning under player 1's left stick,
// the snap-back to level flight, the flick-started evade roll, the window
// around the main camera, locking enemies under the crosshair, and firing.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "game/enemy.h"

class GameManager;
class InputManager;
class BasicHealth;
class LevelManager;

class AirController : public engine::Component {
 public:
  engine::Handle<GameManager> m_gameManager;
  engine::Handle<InputManager> m_inputManager;
  engine::Handle<engine::SceneObject> m_transform;
  glm::vec3 m_moveDir{0.0f};
  glm::vec3 m_projectedPos{0.0f};
  float m_zDist = -308.0f;
  float m_yHeight = 31.5f;
  float m_minFwdSpeed = 250.0f;
  float m_maxFwdSpeed = 1000.0f;
  float m_currentFwdSpeed = 500.0f;
  float m_lateralSpeed = 500.0f;
  float m_currentLateralSpeed = 0.0f;
  float m_localAgility = 10.0f;
  float m_maxRotX = 0.0f;
  float m_maxRotY = 30.0f;
  float m_smoothRotation = 3.0f;
  float m_leanFactor = 2.0f;
  float m_snapWaitTime = 0.0f;
  float m_snapWaitTimer = 0.0f;
  float m_snapSpeed = 2.0f;
  engine::Handle<engine::AudioSource> m_evadeSound;
  float m_evadeSpeed = 5.0f;
  float m_evadeTriggerThreshold = 0.2f;
  float m_evadeTriggerThresholdTimer = 0.0f;
  bool m_possibleEvadeLeft = false;
  bool m_isEvadingLeft = false;
  bool m_possibleEvadeRight = false;
  bool m_isEvadingRight = false;
  float m_evadeRotationAmount = 0.0f;
  engine::Handle<BasicHealth> m_health;
  float m_maxOriginOffsetX = 8.0f;
  float m_maxOriginOffsetY = 9.0f;
  bool m_outOfBoundsX = false;
  bool m_outOfBoundsY = false;
  engine::Handle<engine::SceneObject> m_crosshair;
  std::vector<engine::Handle<Enemy>> m_enemies;
  std::vector<engine::Handle<engine::SceneObject>> m_internalEnemies;
  std::shared_ptr<EnemyList> m_targetedEnemies = std::make_shared<EnemyList>();
  int targetEnemyIndex = 0;

  // Every object of the active scene tagged `tag`, active or not.
  static std::vector<engine::Handle<engine::SceneObject>> FindObjectsWithTag(std::string_view tag);
  // `parent` and its descendants tagged `tag`, parent first, then depth first.
  static std::vector<engine::Handle<engine::SceneObject>> FindObjectsWithTag(std::string_view tag,
                                                                            engine::SceneObject& parent);

  void UpdateMovement();
  void UpdateCrosshair();
  void UpdateAttack();

  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  bool rolling() const { return m_isEvadingLeft || m_isEvadingRight; }
  bool inGameplay() const;
  LevelManager* levelManager() const;
  void readStick(float dt);
  void startRoll(bool& side);
  void endRoll(bool& possibleSide, bool& evadingSide);
  // Pulls m_projectedPos back inside the window around the main camera.
  void keepInWindow(float dt, glm::quat reference);
};
