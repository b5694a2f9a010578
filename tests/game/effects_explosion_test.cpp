// The explosion pool through real frames: hand-out in turn, the random sound,
// the backward drift and the deactivation after m_inactiveTime, and the
// take-over of an explosion that is still out.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/maths.h"
#include "game/explosion.h"
#include "game/explosion_manager.h"

namespace {

constexpr double Dt = 1.0 / 64.0;  // exact in binary, so 3 s is exactly 192 frames

class ExplosionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.addScene("Explosions", [this](engine::Engine& e) {
      engine::SceneObject& pool = e.createObject("ExplosionManager");
      manager = &pool.addComponent<ExplosionManager>();
      for (int i = 0; i < 2; ++i) {
        engine::SceneObject& child = e.createObject("Explosion" + std::to_string(i));
        child.transform().setParent(&pool.transform());
        // Facing +x, so the drift runs along -x.
        child.transform().setRotation(engine::quaternionFromEuler({0.0f, 90.0f, 0.0f}));
        Explosion& explosion = child.addComponent<Explosion>();
        for (int s = 0; s < 3; ++s) {
          engine::AudioSource& sound = child.addComponent<engine::AudioSource>();
          sound.clip = {"boom", 0.5};
          explosion.m_explosionAudio.emplace_back(&sound);
        }
        child.setActive(false);
        explosions.push_back(&explosion);
      }
    });
    engine.loadSceneNow(0);
    engine.step(Dt);
  }
  int timesPlayed(const Explosion& explosion) const {
    int total = 0;
    for (const auto& sound : explosion.m_explosionAudio) total += sound->timesPlayed();
    return total;
  }
  void steps(int count) {
    for (int i = 0; i < count; ++i) engine.step(Dt);
  }

  engine::Engine engine;
  ExplosionManager* manager = nullptr;
  std::vector<Explosion*> explosions;
};

TEST_F(ExplosionTest, DriftsBackwardAtItsVelocityUntilItGoesOutAfterItsTime) {
  EXPECT_EQ(manager->m_count, 2);
  engine::Transform* launched = manager->SpawnNextTransform({0.0f, 5.0f, 100.0f}, 150.0f);
  ASSERT_EQ(launched, &explosions[0]->transform());
  EXPECT_TRUE(explosions[0]->sceneObject().activeSelf());
  EXPECT_EQ(explosions[0]->m_velocity, 150.0f);
  EXPECT_EQ(timesPlayed(*explosions[0]), 1);
  EXPECT_EQ(manager->m_currentIndex, 1);

  steps(64);  // one second
  const glm::vec3 afterOneSecond = launched->position();
  EXPECT_NEAR(afterOneSecond.x, -150.0f, 1e-2f);
  EXPECT_NEAR(afterOneSecond.y, 5.0f, 1e-4f);
  EXPECT_NEAR(afterOneSecond.z, 100.0f, 1e-2f);

  steps(127);  // 2 s 63/64 after the launch: still out
  EXPECT_TRUE(explosions[0]->sceneObject().activeSelf());
  steps(1);  // 3 s
  EXPECT_FALSE(explosions[0]->sceneObject().activeSelf());
  EXPECT_EQ(explosions[0]->m_velocity, 0.0f);
  EXPECT_NEAR(launched->position().x, -450.0f, 5e-2f);
}

TEST_F(ExplosionTest, AnExplosionStillOutIsOnlyMovedAndGivenTheNewVelocity) {
  manager->SpawnNextTransform({0.0f, 0.0f, 0.0f}, 150.0f);  // explosion 0 at t0
  steps(64);
  manager->SpawnNextTransform({10.0f, 0.0f, 0.0f}, 150.0f);  // explosion 1 at t0 + 1
  steps(64);
  engine::Transform* again = manager->SpawnNextTransform({0.0f, 0.0f, 500.0f}, 20.0f);  // wraps, t0 + 2
  ASSERT_EQ(again, &explosions[0]->transform());
  EXPECT_EQ(manager->m_currentIndex, 1);
  EXPECT_EQ(again->localPosition(), glm::vec3(0.0f, 0.0f, 500.0f));
  EXPECT_EQ(explosions[0]->m_velocity, 20.0f);
  EXPECT_EQ(timesPlayed(*explosions[0]), 1);  // no new sound

  steps(63);
  EXPECT_TRUE(explosions[0]->sceneObject().activeSelf());
  steps(1);  // t0 + 3: the first launch's deactivation stands
  EXPECT_FALSE(explosions[0]->sceneObject().activeSelf());
  EXPECT_NEAR(again->position().x, -20.0f, 1e-3f);
  EXPECT_TRUE(explosions[1]->sceneObject().activeSelf());

  // Launched again once it is back in the pool: a new sound and a full new time.
  manager->SpawnNextTransform({0.0f, 0.0f, 0.0f}, 150.0f);  // explosion 1, still out
  engine::Transform* fresh = manager->SpawnNextTransform({0.0f, 0.0f, 0.0f}, 150.0f);
  ASSERT_EQ(fresh, &explosions[0]->transform());
  EXPECT_EQ(timesPlayed(*explosions[0]), 2);
  steps(191);
  EXPECT_TRUE(explosions[0]->sceneObject().activeSelf());
  steps(1);
  EXPECT_FALSE(explosions[0]->sceneObject().activeSelf());
}

TEST_F(ExplosionTest, ASoundStillPlayingIsNotStartedAgainButTheTimeOutIsRenewed) {
  // Sounds kept on the pool play on while their explosion is back in the pool.
  engine::AudioSource& shared = manager->sceneObject().addComponent<engine::AudioSource>();
  shared.clip = {"rumble", 5.0};
  explosions[0]->m_explosionAudio = {engine::Handle<engine::AudioSource>(&shared)};
  manager->SpawnNextTransform({0.0f, 0.0f, 0.0f}, 150.0f);  // explosion 0
  manager->SpawnNextTransform({0.0f, 0.0f, 0.0f}, 150.0f);  // explosion 1
  EXPECT_EQ(shared.timesPlayed(), 1);
  steps(192);
  ASSERT_FALSE(explosions[0]->sceneObject().activeSelf());
  ASSERT_TRUE(shared.isPlaying());

  manager->SpawnNextTransform({0.0f, 0.0f, 0.0f}, 150.0f);  // explosion 0 at 3 s
  EXPECT_EQ(shared.timesPlayed(), 1);
  steps(191);
  EXPECT_TRUE(explosions[0]->sceneObject().activeSelf());
  steps(1);  // 3 s after the second launch
  EXPECT_FALSE(explosions[0]->sceneObject().activeSelf());

  ASSERT_FALSE(shared.isPlaying());                         // over at 5 s
  manager->SpawnNextTransform({0.0f, 0.0f, 0.0f}, 150.0f);  // explosion 1
  manager->SpawnNextTransform({0.0f, 0.0f, 0.0f}, 150.0f);  // explosion 0 at 6 s
  EXPECT_EQ(shared.timesPlayed(), 2);
}

TEST_F(ExplosionTest, TakenBackEarlyAndLaunchedAgainItStaysOutItsWholeNewTime) {
  manager->SpawnNextTransform({0.0f, 0.0f, 0.0f}, 150.0f);  // explosion 0 at t0
  steps(64);
  explosions[0]->sceneObject().setActive(false);  // back in the pool before its time
  steps(64);
  manager->SpawnNextTransform({0.0f, 0.0f, 0.0f}, 150.0f);  // explosion 1
  ASSERT_EQ(manager->SpawnNextTransform({0.0f, 0.0f, 0.0f}, 150.0f), &explosions[0]->transform());  // t0 + 2
  steps(191);
  EXPECT_TRUE(explosions[0]->sceneObject().activeSelf()) << "the first launch's time-out is void";
  steps(1);
  EXPECT_FALSE(explosions[0]->sceneObject().activeSelf());
}

TEST_F(ExplosionTest, EachSoundIsPickedAtRandom) {
  for (int round = 0; round < 60; ++round) {
    manager->SpawnNextTransform({0.0f, 0.0f, 0.0f}, 150.0f);
    steps(192);  // both explosions have gone out again
    manager->SpawnNextTransform({0.0f, 0.0f, 0.0f}, 150.0f);
    steps(192);
  }
  for (const auto& sound : explosions[0]->m_explosionAudio) {
    EXPECT_GT(sound->timesPlayed(), 5) << "each of the three sounds comes up";
  }
  EXPECT_EQ(timesPlayed(*explosions[0]), 60);
}

}  // namespace
