// The game scene as a whole: a complete, consistent set-up, and missions flown
// through the controller that end after two wave passes in two to three
// minutes, with enemies locked and hit, and enemy missiles that hurt unless
// the aircraft rolls away from them.
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/path_creator.h"
#include "engine/ui.h"
#include "game/air_controller.h"
#include "game/basic_health.h"
#include "game/camera_follow_target.h"
#include "game/cluster_emitter.h"
#include "game/crosshair_manager.h"
#include "game/enemy.h"
#include "game/enemy_group.h"
#include "game/enemy_mover.h"
#include "game/enemy_spawn_manager.h"
#include "game/environment_manager.h"
#include "game/explosion_manager.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "game/missile_manager.h"
#include "game/missile_mover.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace game_keys;

class GameSceneTest : public GameFixture {
 protected:
  GameSceneTest() {
    loadScene(GAME_SCENE_INDEX);
    step();
    level = find<LevelManager>();
  }
  LevelManager* level = nullptr;
};

TEST_F(GameSceneTest, EveryPartOfTheMissionIsInPlaceAndWired) {
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(GameManager::Instance()->m_levelManager.get(), level);
  ASSERT_TRUE(level->m_player && level->m_environmentManager && level->m_mainCamera && level->m_enemySpawnManager &&
              level->m_crosshairManager && level->m_missileManager && level->m_explosionManager);
  EXPECT_EQ(level->m_mainCamera.get(), engine::Camera::main());
  EXPECT_EQ(level->m_numMaxLoopedSpawnWaves, 2);
  for (const auto* label : {level->m_stageNum.get(), level->m_hitNum.get(), level->m_scoreNum.get(),
                            level->m_missionStart.get(), level->m_missionEnd.get()}) {
    EXPECT_NE(label, nullptr);
  }

  const AirController& pilot = *level->m_player;
  EXPECT_TRUE(pilot.m_health && pilot.m_crosshair && pilot.m_evadeSound);
  const auto* follow = level->m_mainCamera->sceneObject().getComponent<CameraFollowTarget>();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->target.get(), &pilot.sceneObject());

  // Two groups of at least four enemies, each with several paths; every
  // enemy tagged and known to the aircraft.
  const EnemySpawnManager& spawner = *level->m_enemySpawnManager;
  EXPECT_TRUE(spawner.m_loopWaves);
  ASSERT_EQ(spawner.m_enemyGroups.size(), 2u);
  size_t enemies = 0;
  for (EnemyType type : {EnemyType::F22_1, EnemyType::F22_2}) {
    SCOPED_TRACE(static_cast<int>(type));
    const EnemyGroup* group = spawner.m_enemyGroups.at(type).get();
    ASSERT_NE(group, nullptr);
    EXPECT_GE(group->m_enemyCount, 4);
    EXPECT_GE(group->m_path.size(), 3u);
    for (const auto& path : group->m_path) EXPECT_GT(path->length(), 1000.0f);
    for (engine::SceneObject* enemy : group->sceneObject().children()) {
      EXPECT_EQ(enemy->tag(), "Enemy");
      EXPECT_NE(enemy->getComponent<Enemy>(), nullptr);
      EXPECT_FALSE(enemy->getComponent<Enemy>()->m_engineFlyby.empty());
      EXPECT_NE(enemy->getComponent<EnemyMover>(), nullptr);
      EXPECT_FALSE(enemy->activeSelf());
    }
    enemies += group->sceneObject().children().size();
  }
  EXPECT_EQ(pilot.m_enemies.size(), enemies);

  std::set<EnemyType> launched;
  for (const auto& wave : spawner.m_enemySpawnWave) launched.insert(wave.m_enemyType);
  EXPECT_EQ(launched, (std::set<EnemyType>{EnemyType::F22_1, EnemyType::F22_2, EnemyType::Missile}));

  EXPECT_GE(level->m_missileManager->m_count, 4);
  EXPECT_GE(level->m_explosionManager->m_count, 4);
  EXPECT_GE(level->m_crosshairManager->m_count, 4);
  EXPECT_TRUE(level->m_crosshairManager->m_crossTrace && level->m_crosshairManager->m_crossLock);
  EXPECT_EQ(level->m_environmentManager->m_groundPatchesL1.size(), 2u);
  EXPECT_EQ(level->m_environmentManager->m_groundPatchesL2.size(), 3u);
  EXPECT_TRUE(level->m_environmentManager->m_sunContainer);
  const auto* clouds = find<ClusterEmitter>();
  ASSERT_NE(clouds, nullptr);
  EXPECT_EQ(static_cast<int>(clouds->_clusters.size()), clouds->MaxClusters);
  EXPECT_TRUE(log->texts(engine::LogLevel::Error).empty());
}

TEST_F(GameSceneTest, TheGroundComesTowardTheAircraftAt500ASecond) {
  const EnvironmentManager& ground = *level->m_environmentManager;
  int framesSeen = 0;
  for (int frame = 0; frame < 128; ++frame) {
    const int currentRow = ground.m_currentPatchID;
    const glm::vec3 before = ground.m_groundPatchesL1[0]->transform().position();
    step();
    // A frame that moved a row two rows ahead is not a frame of plain streaming.
    if (ground.m_currentPatchID != currentRow) continue;
    const glm::vec3 moved = before - ground.m_groundPatchesL1[0]->transform().position();
    EXPECT_NEAR(moved.z, 500.0f * static_cast<float>(FRAME), 1e-3f) << "frame " << frame;
    EXPECT_EQ(moved.x, 0.0f) << "frame " << frame;
    EXPECT_EQ(moved.y, 0.0f) << "frame " << frame;  // the ground keeps its height
    ++framesSeen;
  }
  EXPECT_GT(framesSeen, 100);
}

// How a test pilot flies: P every few frames; rolling away from enemy
// missiles with a full flick right-then-left when one comes close.
struct PilotCase {
  const char* name;
  bool rollsAway;
};
void PrintTo(const PilotCase& pilot, std::ostream* out) { *out << pilot.name; }

class MissionTest : public GameSceneTest, public ::testing::WithParamInterface<PilotCase> {
 protected:
  static constexpr double DT = 1.0 / 60.0;

  bool enemyMissileClose(float distance) const {
    const glm::vec3 aircraft = level->m_player->transform().position();
    for (const MissileMover* missile : engine.findAll<MissileMover>()) {
      if (missile->m_enemy || !missile->m_target || !missile->m_thisRenderer || !missile->m_thisRenderer->enabled()) {
        continue;
      }
      if (glm::distance(missile->transform().position(), aircraft) < distance) return true;
    }
    return false;
  }

  // One frame of the pilot's work, then the frame.
  void fly(int frame, int& flickFrame) {
    const bool playing = GameManager::Instance()->m_gameState == GS_GAMEPLAY;
    const bool fire = playing && frame % 12 == 0;
    if (fire) press(0, P);
    if (GetParam().rollsAway && playing && flickFrame < 0 && enemyMissileClose(200.0f)) flickFrame = 0;
    if (flickFrame >= 0) {
      setAxis(0, AXIS_LS_X, flickFrame < 3 ? 1.0f : flickFrame < 6 ? -1.0f : 0.0f);
      // Stay clear of the next missile until this roll is over.
      flickFrame = flickFrame < 70 ? flickFrame + 1 : -1;
    }
    step(1, DT);
    if (fire) release(0, P);
  }
};

TEST_P(MissionTest, TwoWavePassesEndTheMissionWithHitsAndTheTitleFollowsP) {
  int flickFrame = -1;
  int frame = 0;
  double gameplayStart = -1.0;
  int locks = 0;
  size_t locked = 0;
  while (GameManager::Instance()->m_gameState != GS_OUTRO && frame < 200 * 60) {
    fly(frame++, flickFrame);
    if (gameplayStart < 0.0 && GameManager::Instance()->m_gameState == GS_GAMEPLAY) gameplayStart = frame * DT;
    const size_t now = level->m_player->m_targetedEnemies->size();
    if (now > locked) locks += static_cast<int>(now - locked);
    locked = now;
  }
  ASSERT_EQ(GameManager::Instance()->m_gameState, GS_OUTRO);
  const double played = frame * DT - gameplayStart;
  EXPECT_GT(played, 120.0);
  EXPECT_LT(played, 180.0);
  EXPECT_TRUE(level->m_missionEnd->sceneObject().activeSelf());
  EXPECT_EQ(level->m_enemySpawnManager->m_numLoops, 0);

  // Enemies were reachable and missiles hit: a good share of the two passes'
  // enemies, even without steering.
  EXPECT_GE(locks, 12);
  EXPECT_GE(level->m_currentHits, 12);
  EXPECT_EQ(level->m_hitNum->text, std::to_string(level->m_currentHits));
  const float health = level->m_player->m_health->GetHealth();
  if (GetParam().rollsAway) {
    EXPECT_EQ(health, 100.0f);  // every enemy missile met a roll
  } else {
    EXPECT_LE(health, 50.0f);  // enemy missiles find an aircraft that stays put
  }

  stepSeconds(1.0, DT);
  press(0, P);
  step(1, DT);
  release(0, P);
  stepSeconds(5.0, DT);
  EXPECT_EQ(engine.activeSceneIndex(), TITLE_SCENE_INDEX);
  // The console of the test has no best score yet: the plugin answers null
  // for it, which the plugin facade logs; nothing else may go wrong.
  std::vector<std::string> errors = log->texts(engine::LogLevel::Error);
  std::erase(errors, "Failed to getGameData");
  EXPECT_THAT(errors, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Pilots, MissionTest,
                         ::testing::Values(PilotCase{"HoldsCourse", false}, PilotCase{"RollsAway", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
