// The game scene's pools: each hands out its children in turn, back to the
// first after the count taken at start, and once children went away after it
// started, those it still has, in turn, never one past them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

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

// Runs each of four pools of the loaded game scene against each of five ways of losing children. A
// PoolCase reaches a pool and asks it for one hand-out, a LossCase picks the child indexes to
// destroy, and PoolTest loads the scene and steps it once before a test removes anything. That
// order matters, since the pools take their count as they start. The last test checks that markers
// keep to their own renderers once their indexes have shifted.
EnemyGroup* firstGroup(LevelManager& level) {
  for (const auto& [type, group] : level.m_enemySpawnManager->m_enemyGroups) {
    if (group) return group.get();
  }
  return nullptr;
}

// Plain function pointers, so the lambdas in the table can capture nothing and must return exactly
// these types; that is why those handing back a derived pointer spell out their return type.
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
       // Null is passed on before transform() is called, because an emptied pool is expected to
       // give null.
       return missile != nullptr ? &missile->transform() : nullptr;
     }},
    {"EnemyGroup", [](LevelManager& level) -> engine::Component* { return firstGroup(level); },
     [](LevelManager& level) { return firstGroup(level)->SpawnNextEnemy({0.0f, 0.0f, 300.0f}, {0.0f, 0.0f, -1.0f}); }},
    {"CrosshairMarkers", [](LevelManager& level) -> engine::Component* { return level.m_crosshairManager.get(); },
     [](LevelManager& level) -> engine::Transform* {
       return level.m_crosshairManager->SpawnNextTransform(*level.m_player->m_enemies.front(), nullptr);
     }},
};

// Which of a pool's N children go away after it started.
struct LossCase {
  const char* name;
  std::vector<int> (*lost)(int children);
};

const LossCase Losses[] = {
    {"NoneLost", [](int) { return std::vector<int>{}; }},
    {"FirstLost", [](int) { return std::vector<int>{0}; }},
    {"MiddleLost", [](int children) { return std::vector<int>{children / 2}; }},
    {"LastLost", [](int children) { return std::vector<int>{children - 1}; }},
    {"AllLost",
     [](int children) {
       std::vector<int> all;
       for (int child = 0; child < children; ++child) all.push_back(child);
       return all;
     }},
};

// GoogleTest finds these by argument type and prints the name in failure messages instead of raw
// bytes.
void PrintTo(const PoolCase& pool, std::ostream* out) { *out << pool.name; }
void PrintTo(const LossCase& loss, std::ostream* out) { *out << loss.name; }

class PoolTest : public GameFixture, public ::testing::WithParamInterface<std::tuple<PoolCase, LossCase>> {
 protected:
  LevelManager& startGame() {
    loadScene(GAME_SCENE_INDEX);
    step();  // the pools count their children as they start
    return *GameManager::Instance()->m_levelManager;
  }
};

TEST_P(PoolTest, HandsOutTheChildrenItStillHasInTurnRoundAndRoundAgain) {
  const auto& [pool, loss] = GetParam();
  LevelManager& level = startGame();
  engine::Component* component = pool.pool(level);
  ASSERT_NE(component, nullptr);
  engine::Transform& holder = component->transform();
  const int children = holder.childCount();
  // Three children keep first, middle and last apart, at 0, 1 and 2; with two, the middle and the
  // last would both be 1.
  ASSERT_GE(children, 3);

  const std::vector<int> lost = loss.lost(children);
  std::vector<engine::Transform*> kept;
  for (int child = 0; child < children; ++child) {
    if (std::find(lost.begin(), lost.end(), child) == lost.end()) kept.push_back(&holder.child(child));
  }
  // Pointers are gathered before the first destruction because each loss shifts the later indexes
  // down: with 3 children, once child 0 is gone, child 1 is the former child 2.
  std::vector<engine::SceneObject*> going;
  for (int child : lost) going.push_back(&holder.child(child).sceneObject());
  for (engine::SceneObject* object : going) engine.destroyImmediate(*object);
  ASSERT_EQ(holder.childCount(), static_cast<int>(kept.size()));

  // Two full rounds and one more turn: 3 kept children are expected as 0, 1, 2, 0, 1, 2, 0. With
  // none kept there is one turn expecting null, and the conditional avoids a remainder by zero.
  for (size_t turn = 0; turn < 2 * kept.size() + 1; ++turn) {
    engine::Transform* expected = kept.empty() ? nullptr : kept[turn % kept.size()];
    EXPECT_EQ(pool.handOut(level), expected) << "turn " << turn;
  }
}

INSTANTIATE_TEST_SUITE_P(Game, PoolTest, ::testing::Combine(::testing::ValuesIn(Pools), ::testing::ValuesIn(Losses)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// A marker moved up by the loss of one before it is still shown through its own renderer.
TEST_F(GameFixture, AfterLosingTheFirstMarkerEachMarkerShowsTheTraceThroughItsOwnRenderer) {
  loadScene(GAME_SCENE_INDEX);
  step();
  LevelManager& level = *GameManager::Instance()->m_levelManager;
  CrosshairManager& crosshairs = *level.m_crosshairManager;
  Enemy& enemy = *level.m_player->m_enemies.front();
  engine.destroyImmediate(crosshairs.transform().child(0).sceneObject());
  // With one texture for both, the last check in the loop could not tell a reset marker from a
  // locked one.
  ASSERT_NE(crosshairs.m_crossTrace, crosshairs.m_crossLock);

  for (int turn = 0; turn < crosshairs.transform().childCount(); ++turn) {
    SCOPED_TRACE(turn);
    engine::SceneObject& marker = crosshairs.transform().child(turn).sceneObject();
    auto* own = marker.getComponent<engine::MeshRenderer>();
    ASSERT_NE(own, nullptr);
    own->material().setMainTexture(crosshairs.m_crossLock);  // as a lock left it
    // The same enemy takes each marker in turn, so its active renderer has to be the one just
    // handed out.
    ASSERT_EQ(crosshairs.SpawnNextTransform(enemy, nullptr), &marker.transform());
    EXPECT_EQ(enemy.m_activeCrosshairRenderer.get(), own);
    EXPECT_EQ(own->material().mainTexture(), crosshairs.m_crossTrace);
  }
}

}  // namespace
