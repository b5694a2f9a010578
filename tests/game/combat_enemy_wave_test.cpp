// Enemy groups, movers and spawn waves in a small battle scene: children and
// paths handed out in turn, flight along a path to its end, the wave timing
// with the construction defaults, loops and the mission end they cause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/path_creator.h"
#include "game/enemy_group.h"
#include "game/enemy_mover.h"
#include "game/enemy_spawn_manager.h"
#include "tests/game/combat_rig.h"

namespace {

using Wave = EnemySpawnManager::EnemySpawnWave;

// Tests either launch enemies directly through a group, with an empty wave list, or let the spawn
// manager do it during play. The accessors look objects up by their creation order.
class EnemyWaveTest : public CombatRig {
 protected:
  struct GroupSpec {
    EnemyType type = EnemyType::F22_1;
    int children = 3;
    int paths = 2;
    float speed = 64.0f;  // one unit per frame
    // With Stop an enemy retires on reaching the end; Loop sends it round again.
    engine::EndOfPathInstruction end = engine::EndOfPathInstruction::Stop;
  };

  // Groups under a spawn container, each path a straight run toward the
  // camera from z 300 to z 40 (offset in x per path), and the spawn manager.
  void loadBattle(std::vector<GroupSpec> groups, std::vector<Wave> waves, bool loop, int maxLoops = 2) {
    Layout layout;
    // Runs while load builds the scene. It needs this because it fills spawner and hooks it into
    // level, so level has to be set by then.
    layout.extra = [this, groups, waves, loop, maxLoops](engine::Engine& e) {
      engine::SceneObject& container = e.createObject("EnemySpawnContainer");
      for (size_t g = 0; g < groups.size(); ++g) {
        const GroupSpec& spec = groups[g];
        engine::SceneObject& groupObject = e.createObject("Group" + std::to_string(g));
        // The order under the container is the index that group() uses, so groups must be attached
        // in the order of the specs.
        groupObject.transform().setParent(&container.transform(), false);
        EnemyGroup& group = groupObject.addComponent<EnemyGroup>();
        group.m_enemyType = spec.type;
        for (int p = 0; p < spec.paths; ++p) {
          engine::PathCreator& path = e.createObject("Path" + std::to_string(g) + std::to_string(p))
                                          .addComponent<engine::PathCreator>();
          const float x = 10.0f * static_cast<float>(p);
          // The run is 260 units long, so at the default speed an enemy reaches the end after 260
          // frames.
          path.setControlPoints({{x, 0, 300}, {x, 0, 170}, {x, 0, 40}});
          group.m_path.emplace_back(&path);
        }
        for (int c = 0; c < spec.children; ++c) {
          Enemy& enemy = addEnemy(e, "Enemy" + std::to_string(g) + std::to_string(c), {0, 0, 0}, &groupObject);
          EnemyMover& mover = enemy.sceneObject().addComponent<EnemyMover>();
          mover.speed = spec.speed;
          mover.m_endOfPathInstruction = spec.end;
          engine::SceneObject& trail = e.createObject("Trail");
          trail.transform().setParent(&enemy.transform(), false);
          // Starts switched off so that a test can see a launch switch it on. It is the enemy's
          // child 0.
          trail.setActive(false);
          // Enemies wait inactive under their group until a launch activates them.
          enemy.sceneObject().setActive(false);
        }
      }
      spawner = &e.createObject("EnemySpawnManager").addComponent<EnemySpawnManager>();
      spawner->m_enemySpawnContainer = &container;
      spawner->m_enemySpawnWave = waves;
      spawner->m_loopWaves = loop;
      // The level manager needs the spawn manager to compare its loops with the maximum and end
      // the mission.
      level->m_enemySpawnManager = spawner;
      level->m_numMaxLoopedSpawnWaves = maxLoops;
    };
    load(layout);
  }
  EnemyGroup& group(int index) const {
    return *engine.find("EnemySpawnContainer")->children()[static_cast<size_t>(index)]->getComponent<EnemyGroup>();
  }
  EnemyMover& mover(int groupIndex, int child) const {
    return *group(groupIndex).transform().child(child).sceneObject().getComponent<EnemyMover>();
  }
  engine::PathCreator* path(int groupIndex, int index) const {
    return group(groupIndex).m_path[static_cast<size_t>(index)].get();
  }
  engine::Handle<EnemySpawnManager> spawner;
};

// Children and paths cycle independently, by 3 and by 2 here: launch 3 is back at child 0 but
// takes path 1.
TEST_F(EnemyWaveTest, GroupHandsOutChildrenAndPathsInTurn) {
  loadBattle({{EnemyType::F22_1, 3, 2}}, {}, false);
  // The group has to start before it can hand anything out; its enemy count is set by then.
  step();
  EnemyGroup& g = group(0);
  EXPECT_EQ(g.m_enemyCount, 3);
  const std::vector<std::pair<int, int>> expected{{0, 0}, {1, 1}, {2, 0}, {0, 1}};
  for (size_t launch = 0; launch < expected.size(); ++launch) {
    SCOPED_TRACE(launch);
    const auto [child, pathIndex] = expected[launch];
    if (launch == 3) step(10);  // child 0 is flying when its turn comes again
    // Read before the launch, so the last pass can show that an enemy still flying keeps its
    // distance while its path is swapped.
    const float flown = mover(0, child).m_distanceTravelled;
    engine::Transform* launched = g.SpawnNextEnemy({1, 2, 300}, {0, 0, -1});
    ASSERT_EQ(launched, &g.transform().child(child));
    EXPECT_TRUE(launched->sceneObject().activeSelf());
    EXPECT_TRUE(launched->child(0).sceneObject().activeSelf()) << "its own children come on too";
    EXPECT_EQ(launched->localPosition(), glm::vec3(1, 2, 300));
    EXPECT_NEAR(launched->forward().z, -1.0f, 1e-5f);
    EXPECT_EQ(mover(0, child).m_pathCreator.get(), path(0, pathIndex));
    EXPECT_EQ(mover(0, child).m_enemyGroup.get(), &g);
    EXPECT_TRUE(launched->sceneObject().getComponent<Enemy>()->m_isActive);
    if (launch == 3) {
      EXPECT_EQ(mover(0, child).m_distanceTravelled, flown) << "taken over without restarting";
      EXPECT_GT(flown, 0.0f);
    }
  }
}

TEST_F(EnemyWaveTest, MoverFliesItsPathAndRetiresAtTheEndOfAStoppingPath) {
  loadBattle({{EnemyType::F22_1, 1, 1}}, {}, false);
  step();
  group(0).SpawnNextEnemy({0, 0, 300}, {1, 0, 0});  // launched facing aside: the path turns it
  EnemyMover& m = mover(0, 0);
  step(10);
  EXPECT_FLOAT_EQ(m.m_distanceTravelled, 10.0f);
  const glm::vec3 at = m.transform().position();
  EXPECT_NEAR(at.z, 290.0f, 1e-3f);
  EXPECT_NEAR(at.x, 0.0f, 1e-4f);
  EXPECT_NEAR(m.transform().forward().z, -1.0f, 1e-4f);

  // Together with the 10 frames above this makes 259 units, one short of the end. The next frame
  // reaches 260 and retires the enemy.
  step(249);  // 259 of 260
  EXPECT_TRUE(m.sceneObject().activeSelf());
  EXPECT_FALSE(m.m_isStopped);
  step();
  EXPECT_TRUE(m.m_isStopped);
  EXPECT_FALSE(m.sceneObject().activeSelf());
  EXPECT_FALSE(m.sceneObject().getComponent<Enemy>()->m_isActive);
  EXPECT_TRUE(explosions->transform().child(0).sceneObject().activeSelf()) << "ended in front of the camera";

  // Reactivated, it starts its path over.
  group(0).SpawnNextEnemy({0, 0, 300}, {0, 0, -1});
  // Unlike an enemy taken over in flight, one that was inactive begins again from distance 0.
  EXPECT_EQ(m.m_distanceTravelled, 0.0f);
  EXPECT_FALSE(m.m_isStopped);
}

// Without a path the mover has nothing to follow and no end to reach, so the enemy neither moves
// nor retires.
TEST_F(EnemyWaveTest, AnEnemyOfAGroupWithoutPathsStaysWhereItIsLaunched) {
  GroupSpec spec;
  spec.paths = 0;
  loadBattle({spec}, {}, false);
  step();
  engine::Transform* launched = group(0).SpawnNextEnemy({1, 2, 300}, {0, 0, -1});
  ASSERT_NE(launched, nullptr);
  EXPECT_EQ(mover(0, 0).m_pathCreator.get(), nullptr);
  step(10);
  EXPECT_TRUE(launched->sceneObject().activeSelf());
  EXPECT_EQ(launched->localPosition(), glm::vec3(1, 2, 300));
}

// Distance past the end wraps round: 270 frames on 260 units are 10 units into the second lap, at
// z 290. With Stop the enemy would have gone inactive at frame 260.
TEST_F(EnemyWaveTest, LoopingPathNeverRetiresItsEnemy) {
  GroupSpec spec;
  spec.children = 1;
  spec.paths = 1;
  spec.end = engine::EndOfPathInstruction::Loop;
  loadBattle({spec}, {}, false);
  step();
  group(0).SpawnNextEnemy({0, 0, 300}, {0, 0, -1});
  step(270);  // 10 beyond the end: back near the start
  EXPECT_TRUE(mover(0, 0).sceneObject().activeSelf());
  EXPECT_NEAR(mover(0, 0).transform().position().z, 290.0f, 1e-2f);
}

struct Checkpoint {
  int frame;  // frames of play so far
  bool spawned;
  // Compared with the group's m_currentIndex, which moves on by one per launch.
  int launches;
  int loops;
  EGameState state;
};

// Timers must exceed their limits, so each event falls one frame after the round number. The turn
// timer keeps running while a wave waits to launch: the second turn comes 257 frames after the
// first, at 514, not 257 after the launch at 449. At one unit per second no enemy reaches the end
// of its path here.
TEST_F(EnemyWaveTest, OneDefaultWaveLoopingTurnsLaunchesAndEndsTheMission) {
  // Construction defaults: turn after 4 s, launch 3 s later; looping, mission over at 2 loops.
  loadBattle({{EnemyType::F22_1, 3, 1, 1.0f}}, {Wave{}}, true);
  playUntilGameplay();
  const Checkpoint checkpoints[] = {
      {256, false, 0, 0, GS_GAMEPLAY},  // 4.0 s: not yet more than 4
      {257, true, 0, 0, GS_GAMEPLAY},   // just after 4 s: the wave's turn
      {448, true, 0, 0, GS_GAMEPLAY},   // 7.0 s
      {449, false, 1, 1, GS_GAMEPLAY},  // just after 7 s: launched, pass over
      {513, false, 1, 1, GS_GAMEPLAY},  // 8.0 s since play began
      {514, false, 2, 2, GS_GAMEPLAY},  // just after 8 s: turn and launch in one frame
      {515, false, 2, 0, GS_OUTRO},     // the level manager ends the mission
      {515 + 64 * 10, false, 2, 0, GS_OUTRO},  // no wave advances in the outro
  };
  int frame = 0;
  for (const Checkpoint& each : checkpoints) {
    SCOPED_TRACE(each.frame);
    // Checkpoints count from the start of play, so only the difference to the previous one is
    // stepped.
    step(each.frame - frame);
    frame = each.frame;
    EXPECT_EQ(spawner->m_enemySpawnWave[0].m_isSpawned, each.spawned);
    EXPECT_EQ(group(0).m_currentIndex, each.launches);
    EXPECT_EQ(spawner->m_numLoops, each.loops);
    EXPECT_EQ(gameManager->m_gameState, each.state);
  }
  EXPECT_TRUE(level->m_missionEnd->sceneObject().activeSelf());
  EXPECT_EQ(spawner->m_currentSpawnIndex, 0);
  // Enemies already out keep flying in the outro.
  EXPECT_TRUE(mover(0, 1).sceneObject().activeSelf());
  // Child 1 was launched at frame 514, one frame before the outro, so nearly all of this distance
  // was flown during it.
  EXPECT_GT(mover(0, 1).m_distanceTravelled, 10.0f);
}

// With a maximum of 0 the limit is already met before any wave has had its turn.
TEST_F(EnemyWaveTest, NoLoopsToFlyEndsTheMissionInTheFirstFrameOfPlay) {
  loadBattle({{EnemyType::F22_1, 3, 1}}, {Wave{}}, true, 0);
  playUntilGameplay();
  step();
  EXPECT_EQ(gameManager->m_gameState, GS_OUTRO);
  EXPECT_TRUE(level->m_missionEnd->sceneObject().activeSelf());
  EXPECT_EQ(level->m_currentScore, 0) << "no time points in the frame that ends the mission";
}

TEST_F(EnemyWaveTest, WithoutLoopingTheWavesRunOnceAndTheMissionGoesOn) {
  loadBattle({{EnemyType::F22_1, 3, 1}}, {Wave{}, Wave{}}, false);
  playUntilGameplay();
  // Far longer than two default waves need, so a further pass or an early mission end would show.
  stepSeconds(30.0);
  EXPECT_EQ(group(0).m_currentIndex, 2);
  EXPECT_EQ(spawner->m_numLoops, 0);
  // Rests one past the last wave, where there is nothing left to launch; with looping it would
  // return to 0.
  EXPECT_EQ(spawner->m_currentSpawnIndex, 2);
  EXPECT_EQ(gameManager->m_gameState, GS_GAMEPLAY);
}

// The first wave's type matches no group, the second draws from the missile pool, and the third
// must find its group by type rather than by position in the list.
TEST_F(EnemyWaveTest, WavesLaunchByTypeAndUnknownTypesCountWithoutLaunching) {
  auto quick = [](EnemyType type, glm::vec3 position) {
    Wave wave;
    wave.m_enemyType = type;
    wave.m_spawnTimerMax = 0.5f;
    wave.m_waitDurationBeforeSpawn = 0.25f;
    wave.m_enemySpawnPosition = position;
    wave.m_enemySpawnDirection = {0, 0, -1};
    return wave;
  };
  loadBattle({{EnemyType::F22_1, 2, 1}, {EnemyType::F22_2, 2, 1}},
             {quick(static_cast<EnemyType>(7), {0, 0, 0}), quick(EnemyType::Missile, {0, 0, 200}),
              quick(EnemyType::F22_2, {0, 0, 300})},
             false);
  playUntilGameplay();
  // Turns every 0.5 s, each launch 0.25 s after its turn: at 0.77, 1.28 and 1.80 s.
  stepSeconds(0.9);
  // The unknown type used up its turn: the index moves on although nothing was launched, so it
  // cannot block the waves after it.
  EXPECT_EQ(spawner->m_currentSpawnIndex, 1);
  EXPECT_EQ(missiles->m_currentIndex, 0);
  EXPECT_EQ(group(0).m_currentIndex + group(1).m_currentIndex, 0);
  // The stops at 0.9, 1.4 and 2.0 s each fall after one launch and before the next.
  stepSeconds(0.5);
  EXPECT_EQ(spawner->m_currentSpawnIndex, 2);
  ASSERT_EQ(missiles->m_currentIndex, 1);
  EXPECT_EQ(missile(0).m_target.get(), &aircraft->sceneObject());
  // A missile without an enemy is one fired at the player; its target is the aircraft itself.
  EXPECT_FALSE(missile(0).m_enemy);
  stepSeconds(0.6);
  EXPECT_EQ(spawner->m_currentSpawnIndex, 3);
  EXPECT_EQ(group(1).m_currentIndex, 1);
  EXPECT_EQ(group(0).m_currentIndex, 0);
  // Just the two groups under the container are listed; the unknown and missile waves add none.
  EXPECT_EQ(spawner->m_enemyGroups.size(), 2u);
}

}  // namespace
