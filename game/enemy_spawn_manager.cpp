// The spawn waves' timers, launches and passes.
#include "game/enemy_spawn_manager.h"

#include "engine/engine.h"
#include "engine/state_writer.h"
#include "engine/transform.h"
#include "game/air_controller.h"
#include "game/enemy_group.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "game/missile_manager.h"

// Launches the waves of a list one after another while the game is in the gameplay state. A wave
// passes through two timers: the shared spawn timer marks the awaited wave as spawned, then the
// wave's own wait timer makes it active and launches it. The index moves on at the launch, not at
// the mark. Launching needs the groups and managers collected at start.
void EnemySpawnManager::onStart() {
  m_enemyGroups.clear();
  if (engine::SceneObject* container = m_enemySpawnContainer.get()) {
    for (engine::SceneObject* child : container->children()) {
      // One group per type: a second group of a type already served is ignored.
      if (EnemyGroup* group = child->getComponent<EnemyGroup>()) m_enemyGroups.emplace(group->m_enemyType, group);
    }
  }
  m_gameManager = GameManager::Instance();
  m_levelManager = m_gameManager ? m_gameManager->m_levelManager : nullptr;
}

void EnemySpawnManager::onUpdate() {
  const GameManager* gameManager = m_gameManager.get();
  const int waves = static_cast<int>(m_enemySpawnWave.size());
  // An index equal to the wave count means the list is finished; this also covers an empty list.
  if (gameManager == nullptr || gameManager->m_gameState != GS_GAMEPLAY || m_currentSpawnIndex >= waves) return;
  const float dt = static_cast<float>(engine::Engine::current().clock().deltaTime());

  m_spawnTimer += dt;
  EnemySpawnWave& awaited = m_enemySpawnWave[static_cast<size_t>(m_currentSpawnIndex)];
  // The spawn timer keeps running during a wave's wait. With the defaults of 4 s and 3 s, the
  // first wave is marked just after 4 s and launched just after 7 s; the second is marked just
  // after 8 s.
  if (m_spawnTimer > awaited.m_spawnTimerMax) {
    awaited.m_isSpawned = true;
    m_spawnTimer = 0.0f;
  }
  for (EnemySpawnWave& wave : m_enemySpawnWave) {
    // Only waves that are marked but not yet launched count down their wait.
    if (!wave.m_isSpawned || wave.m_isActive) continue;
    wave.m_waitDurationTimer += dt;
    if (wave.m_waitDurationTimer > wave.m_waitDurationBeforeSpawn) {
      // Set so that the wave is skipped from the next frame on and launches once per pass.
      wave.m_isActive = true;
      launch(wave);
      ++m_currentSpawnIndex;
    }
  }
  if (m_currentSpawnIndex == waves && m_loopWaves) {
    // The wait timers and the spawn timer run on into the next pass.
    m_currentSpawnIndex = 0;
    ++m_numLoops;
    for (EnemySpawnWave& wave : m_enemySpawnWave) {
      wave.m_isActive = false;
      wave.m_isSpawned = false;
    }
  }
}

// A wave whose group, missile manager or player is missing launches nothing, yet the caller still
// counts it, so the list never stalls.
void EnemySpawnManager::launch(const EnemySpawnWave& wave) {
  switch (wave.m_enemyType) {
    case EnemyType::F22_1:
    case EnemyType::F22_2:
      if (auto found = m_enemyGroups.find(wave.m_enemyType); found != m_enemyGroups.end() && found->second) {
        found->second->SpawnNextEnemy(wave.m_enemySpawnPosition, wave.m_enemySpawnDirection);
      }
      return;
    case EnemyType::Missile: {
      // The level manager may not have been known at start, so it is looked up again here.
      if (!m_levelManager && m_gameManager) m_levelManager = m_gameManager->m_levelManager;
      const LevelManager* level = m_levelManager.get();
      MissileManager* missiles = level != nullptr ? level->m_missileManager.get() : nullptr;
      AirController* player = level != nullptr ? level->m_player.get() : nullptr;
      if (missiles != nullptr && player != nullptr) {
        missiles->SpawnNextTransform(player->sceneObject(), nullptr, wave.m_enemySpawnPosition,
                                     wave.m_enemySpawnDirection);
      }
      return;
    }
  }
  // Any other type counts as launched without launching anything.
}

void EnemySpawnManager::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  using engine::FieldAccess;
  writer.field("m_loopWaves", m_loopWaves);
  writer.field("m_numLoops", m_numLoops, FieldAccess::ReadOnly);
  writer.field("m_enemySpawnWave", static_cast<int>(m_enemySpawnWave.size()));
  writer.field("m_enemyGroups", static_cast<int>(m_enemyGroups.size()), FieldAccess::ReadOnly);
  writer.field("m_spawnTimer", m_spawnTimer, FieldAccess::ReadOnly);
  writer.field("m_currentSpawnIndex", m_currentSpawnIndex, FieldAccess::ReadOnly);
}
