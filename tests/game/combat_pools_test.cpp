// The game scene's pools once a child of theirs went away after they started:
// each hands out, in turn, the children it still has and never one past them.
#include <gtest/gtest.h>

#include <string>

#include "game/air_controller.h"
#include "game/crosshair_manager.h"
#include "game/enemy.h"
#include "game/enemy_group.h"
#include "game/enemy_spawn_manager.h"
#include "game/explosion_manager.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "game/missile_manager.h"
#include "game/missile_mover.h"
#include "tests/game/game_fixture.h"

namespace {

EnemyGroup* firstGroup(LevelManager& level) {
  for (const auto& [type, group] : level.m_enemySpawnManager->m_enemyGroups) {
    if (group) return group.get();
  }
  return nullptr;
}

struct PoolCase {
  const char* name;
  engine::Component* (*pool)(LevelManager&);
  // One hand-out of the pool: what it gave, or null.
  engine::Transform* (*handOut)(LevelManager&);
};

const PoolCase Pools[] = {
    {"Explosions", [](LevelManager& level) -> engine::Component* { return level.m_explosionManager.get(); },
     [](LevelManager& level) { return level.m_explosionManager->SpawnNextTransform({0.0f, 0.0f, 300.0f}, 0.0f); }},
    {"Missiles", [](LevelManager& level) -> engine::Component* { return level.m_missileManager.get(); },
     [](LevelManager& level) -> engine::Transform* {
       MissileMover* missile = level.m_missileManager->SpawnNextTransform(
           level.m_player->sceneObject(), nullptr, {0.0f, 0.0f, 300.0f}, {0.0f, 0.0f, -1.0f});
       return missile != nullptr ? &missile->transform() : nullptr;
     }},
    {"EnemyGroup", [](LevelManager& level) -> engine::Component* { return firstGroup(level); },
     [](LevelManager& level) { return firstGroup(level)->SpawnNextEnemy({0.0f, 0.0f, 300.0f}, {0.0f, 0.0f, -1.0f}); }},
    {"CrosshairMarkers", [](LevelManager& level) -> engine::Component* { return level.m_crosshairManager.get(); },
     [](LevelManager& level) -> engine::Transform* {
       return level.m_crosshairManager->SpawnNextTransform(*level.m_player->m_enemies.front(), nullptr);
     }},
};

class PoolTest : public GameFixture, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(PoolTest, AfterLosingItsLastChildItHandsOutTheOthersInTurnAndNeverOnePastThem) {
  loadScene(GAME_SCENE_INDEX);
  step();  // the pools count their children as they start
  LevelManager& level = *GameManager::Instance()->m_levelManager;
  engine::Component* component = GetParam().pool(level);
  ASSERT_NE(component, nullptr);
  engine::Transform& pool = component->transform();
  const int kept = pool.childCount() - 1;
  ASSERT_GT(kept, 0);
  engine.destroyImmediate(pool.child(kept).sceneObject());
  ASSERT_EQ(pool.childCount(), kept);
  for (int turn = 0; turn < kept; ++turn) EXPECT_EQ(GetParam().handOut(level), &pool.child(turn)) << "turn " << turn;
  EXPECT_EQ(GetParam().handOut(level), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Game, PoolTest, ::testing::ValuesIn(Pools),
                         [](const ::testing::TestParamInfo<PoolCase>& info) { return std::string(info.param.name); });

}  // namespace
