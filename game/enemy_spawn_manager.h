// The timed spawn waves: each wave, once its turn has come and its wait has
// run, launches an enemy of a group or a missile at the player; the list may
// loop, and the number of completed passes ends the mission.
#pragma once

#include <map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "game/enemy_type.h"

class EnemyGroup;
class GameManager;
class LevelManager;

class EnemySpawnManager : public engine::Component {
 public:
  struct EnemySpawnWave {
    bool m_isSpawned = false;
    bool m_isActive = false;
    float m_waitDurationTimer = 0.0f;
    float m_waitDurationBeforeSpawn = 3.0f;
    float m_spawnTimerMax = 4.0f;
    EnemyType m_enemyType = EnemyType::F22_1;
    glm::vec3 m_enemySpawnPosition{0.0f};
    glm::vec3 m_enemySpawnDirection{0.0f};
  };

  bool m_loopWaves = false;
  int m_numLoops = 0;
  engine::Handle<engine::SceneObject> m_enemySpawnContainer;
  std::vector<EnemySpawnWave> m_enemySpawnWave;
  std::map<EnemyType, engine::Handle<EnemyGroup>> m_enemyGroups;
  engine::Handle<LevelManager> m_levelManager;
  float m_spawnTimer = 0.0f;
  int m_currentSpawnIndex = 0;
  engine::Handle<GameManager> m_gameManager;

  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void launch(const EnemySpawnWave& wave);
};
