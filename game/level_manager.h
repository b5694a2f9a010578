// LevelManager: one mission of the game scene. It holds the references the
// game components find each other by, keeps stage, hits and score on their
// labels, blinks the mission start into the intro, ends the mission after the
// set number of wave loops and restarts at the title after P in the outro.
#pragma once

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui.h"

class GameManager;
class AirController;
class EnvironmentManager;
class EnemySpawnManager;
class CrosshairManager;
class MissileManager;
class ExplosionManager;

class LevelManager : public engine::Component {
 public:
  static constexpr int HIT_POINTS = 1500;
  static constexpr double BLINK_PERIOD = 0.25;
  static constexpr double RESTART_DELAY = 5.0;
  static constexpr int TITLE_SCENE = 1;

  engine::Handle<GameManager> m_gameManager;  // taken at start
  engine::Handle<AirController> m_player;
  engine::Handle<EnvironmentManager> m_environmentManager;
  engine::Handle<engine::Camera> m_mainCamera;
  engine::Handle<EnemySpawnManager> m_enemySpawnManager;
  engine::Handle<CrosshairManager> m_crosshairManager;
  engine::Handle<MissileManager> m_missileManager;
  engine::Handle<ExplosionManager> m_explosionManager;
  int m_numMaxLoopedSpawnWaves = 2;
  int m_currentStage = 1;
  int m_currentHits = 0;
  int m_currentScore = 0;
  float m_accumScore = 0.0f;
  int m_finalScore = 0;
  engine::Handle<engine::TextLabel> m_stageNum;
  engine::Handle<engine::TextLabel> m_hitNum;
  engine::Handle<engine::TextLabel> m_scoreNum;
  engine::Handle<engine::TextLabel> m_missionStart;
  int m_blinkCount = 6;
  int m_blinker = 0;
  engine::Handle<engine::TextLabel> m_missionEnd;

  void AddScore(int amount);
  void AddHit();
  void OnResetState();
  void BlinkMissionStart();
  void ShowMissionEnd();
  void DelayedRestart();

  const engine::MethodTable& methods() const override;
  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  // True when the wave loops have ended the mission in this frame.
  bool CheckMissionEnd();
  void AddTimePoints();
};
