// Missiles in a small battle scene: P fires at the locked enemies in turn,
// player missiles home in and score on reaching the enemy, enemy missiles cost
// or earn points by the aircraft's roll, and the pool hands missiles out in turn.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/combat_rig.h"

namespace {

class MissileTest : public CombatRig {
 protected:
  // Three enemies one behind the other under the crosshair: all locked in
  // the first frame of play, in scene order.
  void loadWithEnemiesAhead(std::vector<float> depths, int missileCount = 4, float missileSpeed = 5.0f) {
    Layout layout;
    layout.missiles = missileCount;
    layout.missileSpeed = missileSpeed;
    layout.extra = [depths](engine::Engine& e) {
      for (size_t i = 0; i < depths.size(); ++i) addEnemy(e, "Enemy" + std::to_string(i), {0, 0, depths[i]});
    };
    load(layout);
    for (size_t i = 0; i < depths.size(); ++i) {
      enemies.emplace_back(engine.find("Enemy" + std::to_string(i))->getComponent<Enemy>());
    }
  }
  void pressP() { tap(0, game_keys::P); }
  // Frames until `done` holds, at most `limit`; the count of frames stepped.
  template <class Done>
  int stepUntil(Done done, int limit = 2000) {
    int frames = 0;
    while (!done() && frames < limit) {
      step();
      ++frames;
    }
    return frames;
  }
  std::vector<engine::Handle<Enemy>> enemies;
};

TEST_F(MissileTest, EachPressFiresAtTheNextLockedEnemySkippingOnesAlreadyFollowed) {
  loadWithEnemiesAhead({100, 150, 200});
  playUntilGameplay();
  step();
  ASSERT_EQ(aircraft->m_targetedEnemies->size(), 3u);

  for (int shot = 0; shot < 3; ++shot) {
    SCOPED_TRACE(shot);
    pressP();
    EXPECT_EQ(missiles->m_currentIndex, shot + 1);
    EXPECT_EQ(missile(shot).m_enemy.get(), enemies[static_cast<size_t>(shot)].get());
    EXPECT_EQ(missile(shot).m_target.get(), &enemies[static_cast<size_t>(shot)]->sceneObject());
    EXPECT_TRUE(missileFlying(shot));
    EXPECT_TRUE(enemies[static_cast<size_t>(shot)]->m_isMissileTracing);
    // The marker switches to the lock picture.
    EXPECT_EQ(enemies[static_cast<size_t>(shot)]->m_activeCrosshairRenderer->material().mainTexture(),
              crosshairs->m_crossLock);
    EXPECT_EQ(aircraft->targetEnemyIndex, shot + 1);
  }
  // Back at the first enemy, which a missile already follows: no launch, the index moves on.
  pressP();
  EXPECT_EQ(missiles->m_currentIndex, 3);
  EXPECT_FALSE(missile(3).sceneObject().activeSelf());
  EXPECT_EQ(aircraft->targetEnemyIndex, 1);
}

TEST_F(MissileTest, PressWithNothingLockedLaunchesNothingAndStillAdvances) {
  loadWithEnemiesAhead({});
  playUntilGameplay();
  pressP();
  EXPECT_EQ(aircraft->targetEnemyIndex, 1);
  EXPECT_EQ(missiles->m_currentIndex, 0);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(missile(i).sceneObject().activeSelf());
}

TEST_F(MissileTest, PlayerMissileFliesStraightAndHitsWithinRootEighteen) {
  // 16 units per second at 64 frames per second: 0.25 per frame toward an enemy 20 ahead.
  loadWithEnemiesAhead({20}, 4, 16.0f);
  playUntilGameplay();
  step();
  press(0, game_keys::P);
  step();  // launched at the aircraft's position, facing its forward axis
  release(0, game_keys::P);
  ASSERT_TRUE(missile(0).sceneObject().activeSelf());
  const int hitsBefore = level->m_currentHits;
  step(63);
  EXPECT_NEAR(missile(0).transform().position().z, 15.75f, 1e-3f);  // 4.25 left: 18.06 squared
  EXPECT_NEAR(missile(0).transform().position().x, 0.0f, 1e-4f);
  EXPECT_EQ(level->m_currentHits, hitsBefore);
  EXPECT_TRUE(missileFlying(0));

  const int scoreBefore = level->m_currentScore;
  step();  // 4 left: 16 squared
  EXPECT_EQ(level->m_currentHits, hitsBefore + 1);
  EXPECT_EQ(level->m_currentScore, scoreBefore + 1500 + 1);  // and this frame's time point
  EXPECT_FALSE(enemies[0]->sceneObject().activeSelf());
  EXPECT_FALSE(missile(0).m_thisRenderer->enabled());
  EXPECT_FALSE(missile(0).m_particles[0]->isPlaying());
  EXPECT_TRUE(missile(0).sceneObject().activeSelf()) << "fades out first";
  EXPECT_TRUE(explosions->transform().child(0).sceneObject().activeSelf()) << "the enemy exploded";

  stepSeconds(3.0);
  EXPECT_FALSE(missile(0).sceneObject().activeSelf());
  EXPECT_FALSE(missile(0).m_target);
  EXPECT_FALSE(missile(0).m_enemy);
}

TEST_F(MissileTest, MoveIsTakenInTheMissilesOwnAxes) {
  // Facing +x without turning, the forward move (+x) taken in own axes comes out along -z.
  loadWithEnemiesAhead({}, 4, 16.0f);
  engine::SceneObject& target = engine.createObject("FarTarget");
  target.transform().setPosition({100, 0, 0});
  Enemy& enemy = target.addComponent<Enemy>();
  step();
  MissileMover* mover = missiles->SpawnNextTransform(target, &enemy, {0, 0, 0}, {1, 0, 0});
  ASSERT_NE(mover, nullptr);
  mover->m_lerpLag = 0.0f;
  step();
  const glm::vec3 moved = mover->transform().position();
  EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
  EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
  EXPECT_NEAR(moved.z, -0.25f, 1e-4f);
}

TEST_F(MissileTest, MissileWhoseEnemyGoesAwayFadesWithoutScoring) {
  loadWithEnemiesAhead({200});
  playUntilGameplay();
  step();
  pressP();
  ASSERT_TRUE(missileFlying(0));
  const int hits = level->m_currentHits;
  enemies[0]->sceneObject().setActive(false);
  step();
  EXPECT_FALSE(missile(0).m_thisRenderer->enabled());
  EXPECT_EQ(level->m_currentHits, hits);
  const int framesToGo = stepUntil([&] { return !missile(0).sceneObject().activeSelf(); });
  EXPECT_EQ(framesToGo, 3 * 64);
  EXPECT_EQ(level->m_currentHits, hits);
}

TEST_F(MissileTest, DeactivatingAgainReplacesThePendingDeactivation) {
  loadWithEnemiesAhead({200});
  playUntilGameplay();
  step();
  pressP();
  ASSERT_TRUE(missileFlying(0));
  missile(0).Deactivate();
  missile(0).Deactivate();
  step(64);
  missile(0).Deactivate();  // a second later: the fade starts over, once
  const int framesToGo = stepUntil([&] { return !missile(0).sceneObject().activeSelf(); });
  EXPECT_EQ(framesToGo, 3 * 64);
  EXPECT_FALSE(missile(0).isInvoking("DelayedInactive"));
}

struct EnemyMissileCase {
  const char* name;
  bool roll;
  bool outro;
  int points;
  float health;
};

TEST_F(MissileTest, EnemyMissileCostsOrEarnsByTheRollOnlyInPlay) {
  const EnemyMissileCase cases[] = {
      {"vulnerable in play", false, false, -500, 90.0f},
      {"rolling in play", true, false, 1250, 100.0f},
      {"vulnerable in the outro", false, true, 0, 100.0f},
      {"rolling in the outro", true, true, 0, 100.0f},
  };
  for (const EnemyMissileCase& each : cases) {
    SCOPED_TRACE(each.name);
    engine::Log::capture();
    load({});
    playUntilGameplay();
    if (each.roll) {
      stick(1.0f);
      step();
      stick(-1.0f);
      step();
      stick(0.0f);
      ASSERT_TRUE(health->m_isInvincible);
    }
    if (each.outro) gameManager->StartOutro();
    // Three units in front of the aircraft, coming at it: within reach after its first move.
    const glm::vec3 from = aircraft->transform().position() + glm::vec3(0, 0, 3);
    missiles->SpawnNextTransform(aircraft->sceneObject(), nullptr, from, {0, 0, -1});
    const int score = level->m_currentScore;
    step();
    const int timePoint = each.outro ? 0 : 1;
    EXPECT_EQ(level->m_currentScore, score + each.points + timePoint);
    EXPECT_EQ(health->m_currentHealth, each.health);
    EXPECT_FALSE(missile(0).m_thisRenderer->enabled());
    if (each.points < 0) {
      EXPECT_LT(level->m_currentScore, 0) << "the score may go below zero";
      EXPECT_EQ(level->m_scoreNum ? level->m_scoreNum->text : std::to_string(level->m_currentScore),
                std::to_string(level->m_currentScore));
    }
  }
}

TEST_F(MissileTest, EnemyMissileHomesInOnTheAircraftFromAhead) {
  Layout layout;
  layout.missileSpeed = 40.0f;
  load(layout);
  playUntilGameplay();
  missiles->SpawnNextTransform(aircraft->sceneObject(), nullptr, {6, 4, 80}, {0, 0, -1});
  const int frames = stepUntil(
      [&] { return missile(0).m_thisRenderer && !missile(0).m_thisRenderer->enabled(); }, 64 * 10);
  EXPECT_LT(frames, 64 * 10);
  EXPECT_EQ(health->m_currentHealth, 90.0f);
}

TEST_F(MissileTest, FullPoolRetargetsAFlyingMissile) {
  loadWithEnemiesAhead({100, 150, 200}, 2);
  playUntilGameplay();
  step();
  pressP();
  pressP();
  pressP();  // both missiles out: the first is taken over
  EXPECT_EQ(missiles->m_currentIndex, 1);
  EXPECT_EQ(missile(0).m_enemy.get(), enemies[2].get());
  EXPECT_TRUE(missileFlying(0));
  EXPECT_EQ(missile(1).m_enemy.get(), enemies[1].get());
  EXPECT_TRUE(enemies[0]->m_isMissileTracing) << "kept until the enemy is deactivated";
}

TEST_F(MissileTest, FadingMissileTakenOverStaysDarkAndTheLaunchIsLost) {
  loadWithEnemiesAhead({150, 200}, 1);
  playUntilGameplay();
  step();
  pressP();
  ASSERT_TRUE(missileFlying(0));
  enemies[0]->sceneObject().setActive(false);
  step();
  ASSERT_FALSE(missile(0).m_thisRenderer->enabled());

  missiles->SpawnNextTransform(enemies[1]->sceneObject(), enemies[1].get(), {0, 0, 0}, {0, 0, 1});
  EXPECT_TRUE(enemies[1]->m_isMissileTracing);
  step();
  EXPECT_FALSE(missile(0).m_thisRenderer->enabled());
  const glm::vec3 parked = missile(0).transform().position();
  stepSeconds(1.0);
  EXPECT_EQ(missile(0).transform().position(), parked) << "a dark missile does not fly";
  stepSeconds(2.0);
  EXPECT_FALSE(missile(0).sceneObject().activeSelf());
  EXPECT_TRUE(enemies[1]->m_isMissileTracing);
  EXPECT_EQ(level->m_currentHits, 0);
}

}  // namespace
