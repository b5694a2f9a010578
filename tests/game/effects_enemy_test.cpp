// Enemies with the crosshair markers, the explosion pool and the missile pool
// through real frames: marker placement at the mid clip depth, the hand-over
// with four markers, the lock picture, clean-up and explosion on deactivation,
// and the fly-by sounds near the camera.
#include <array>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/renderers.h"
#include "engine/texture.h"
#include "game/crosshair_manager.h"
#include "game/enemy.h"
#include "game/explosion.h"
#include "game/explosion_manager.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "game/missile_manager.h"
#include "game/missile_mover.h"
#include "tests/game/game_fixture.h"

namespace {

const glm::vec3 CameraAt{0.0f, 30.0f, -300.0f};
constexpr int Markers = 4;
constexpr int Enemies = 6;

class EnemyTest : public GameFixture {
 protected:
  void SetUp() override {
    const int scene = engine.addScene("Targets", [this](engine::Engine& e) { build(e); });
    loadScene(scene);
    step();  // everything has started
  }

  void build(engine::Engine& e) {
    engine::SceneObject& cameraObject = e.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition(CameraAt);
    camera = &cameraObject.addComponent<engine::Camera>();
    camera->nearClipPlane = 1.0f;
    camera->farClipPlane = 801.0f;  // markers sit 401 in front of the camera

    auto& gameManager = e.createObject("GameManager").addComponent<GameManager>();
    levelManager = &e.createObject("LevelManager").addComponent<LevelManager>();
    gameManager.m_levelManager = levelManager;
    levelManager->m_mainCamera = camera;

    engine::SceneObject& crosshairs = e.createObject("CrosshairManager");
    crosshairManager = &crosshairs.addComponent<CrosshairManager>();
    crosshairManager->m_crossTrace = engine::Texture2D::create(4, 4);
    crosshairManager->m_crossLock = engine::Texture2D::create(4, 4);
    markerMaterial = engine::Material::create();
    for (int i = 0; i < Markers; ++i) {
      engine::SceneObject& marker = e.createObject("Marker" + std::to_string(i));
      marker.transform().setParent(&crosshairs.transform());
      markerRenderers[static_cast<size_t>(i)] =
          &marker.addComponent<engine::MeshRenderer>(engine::Mesh::quad(), markerMaterial);
      marker.setActive(false);
    }
    levelManager->m_crosshairManager = crosshairManager;

    engine::SceneObject& explosions = e.createObject("ExplosionManager");
    explosionManager = &explosions.addComponent<ExplosionManager>();
    for (int i = 0; i < 2; ++i) {
      engine::SceneObject& child = e.createObject("Explosion" + std::to_string(i));
      child.transform().setParent(&explosions.transform());
      child.addComponent<Explosion>();
      child.setActive(false);
    }
    levelManager->m_explosionManager = explosionManager;

    engine::SceneObject& missiles = e.createObject("MissileManager");
    missileManager = &missiles.addComponent<MissileManager>();
    engine::SceneObject& missile = e.createObject("Missile");
    missile.transform().setParent(&missiles.transform());
    missile.addComponent<engine::MeshRenderer>(engine::Mesh::cone(), engine::Material::create());
    missile.addComponent<MissileMover>();
    missile.setActive(false);
    levelManager->m_missileManager = missileManager;

    for (int i = 0; i < Enemies; ++i) {
      engine::SceneObject& aircraft = e.createObject("Enemy" + std::to_string(i));
      aircraft.setTag("Enemy");
      // Far away and apart, so no fly-by plays unless a test brings one near.
      aircraft.transform().setPosition({-200.0f + 80.0f * static_cast<float>(i), 30.0f, 400.0f});
      Enemy& enemy = aircraft.addComponent<Enemy>();
      // The fly-by sources sit on an object of their own, so only the enemy stops them.
      engine::SceneObject& speaker = e.createObject("Flyby" + std::to_string(i));
      for (int s = 0; s < 2; ++s) {
        engine::AudioSource& sound = speaker.addComponent<engine::AudioSource>();
        sound.clip = {"flyby", 0.5};
        enemy.m_engineFlyby.emplace_back(&sound);
      }
      enemies[static_cast<size_t>(i)] = &enemy;
    }
  }

  engine::Transform* lock(int index) {
    return crosshairManager->SpawnNextTransform(*enemies[static_cast<size_t>(index)], locked);
  }
  static int played(const Enemy& enemy) {
    int total = 0;
    for (const auto& sound : enemy.m_engineFlyby) total += sound->timesPlayed();
    return total;
  }
  // Where a marker belongs: on the line from the camera through the enemy, at
  // the mid clip depth along the view axis (the camera looks along +z).
  glm::vec3 markerSpot(glm::vec3 enemyAt) const {
    const glm::vec3 ray = enemyAt - CameraAt;
    return CameraAt + ray * (401.0f / ray.z);
  }
  std::vector<Enemy*> lockedList() const {
    std::vector<Enemy*> out;
    for (const auto& entry : *locked) out.push_back(entry.get());
    return out;
  }

  engine::Camera* camera = nullptr;
  LevelManager* levelManager = nullptr;
  CrosshairManager* crosshairManager = nullptr;
  ExplosionManager* explosionManager = nullptr;
  MissileManager* missileManager = nullptr;
  std::shared_ptr<engine::Material> markerMaterial;  // shared by the markers in the scene
  std::array<engine::MeshRenderer*, Markers> markerRenderers{};
  std::array<Enemy*, Enemies> enemies{};
  std::shared_ptr<EnemyList> locked = std::make_shared<EnemyList>();
};

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-2f) {
  EXPECT_NEAR(glm::length(actual - expected), 0.0f, tolerance) << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST_F(EnemyTest, StartsActiveAndUnlockedWithTheLevelManagersCamera) {
  for (const Enemy* enemy : enemies) {
    EXPECT_TRUE(enemy->m_isActive);
    EXPECT_FALSE(enemy->m_isCrosshaired);
    EXPECT_FALSE(enemy->m_isMissileTracing);
    EXPECT_EQ(enemy->m_camera.get(), camera);
    EXPECT_EQ(enemy->m_levelManager.get(), levelManager);
    EXPECT_TRUE(enemy->m_targetedEnemies->empty());
    EXPECT_NE(enemy->m_targetedEnemies, locked);  // a list of its own until locked
  }
  EXPECT_EQ(crosshairManager->m_count, Markers);
  EXPECT_EQ(crosshairManager->m_crossRenderers.size(), static_cast<size_t>(Markers));
  EXPECT_TRUE(log->texts(engine::LogLevel::Error).empty());
}

TEST_F(EnemyTest, TheMarkerFollowsTheEnemyAtTheMidClipDepthAndHidesOnceItHasPassed) {
  Enemy& enemy = *enemies[2];
  engine::Transform* marker = lock(2);
  ASSERT_EQ(marker, &markerRenderers[0]->transform());
  EXPECT_TRUE(marker->sceneObject().activeSelf());
  EXPECT_EQ(enemy.m_activeCrosshair.get(), &marker->sceneObject());
  EXPECT_EQ(enemy.m_activeCrosshairRenderer.get(), markerRenderers[0]);
  EXPECT_TRUE(enemy.m_isCrosshaired);
  EXPECT_EQ(enemy.m_targetedEnemies, locked);
  EXPECT_EQ(lockedList(), std::vector<Enemy*>{&enemy});

  // The enemy flies toward and past the camera; the marker keeps to its screen spot.
  for (float z : {400.0f, 150.0f, -100.0f, -250.0f}) {
    const glm::vec3 at{35.0f, 10.0f, z};
    enemy.transform().setPosition(at);
    step();
    expectNear(marker->position(), markerSpot(at));
    EXPECT_NEAR(marker->position().z - CameraAt.z, 401.0f, 1e-2f);
    const glm::vec3 seenEnemy = camera->worldToViewportPoint(at);
    const glm::vec3 seenMarker = camera->worldToViewportPoint(marker->position());
    EXPECT_NEAR(seenEnemy.x, seenMarker.x, 1e-4f);
    EXPECT_NEAR(seenEnemy.y, seenMarker.y, 1e-4f);
    EXPECT_TRUE(marker->sceneObject().activeSelf());
  }
  enemy.transform().setPosition({35.0f, 10.0f, CameraAt.z - 5.0f});
  step();
  EXPECT_FALSE(marker->sceneObject().activeSelf());
  EXPECT_EQ(enemy.m_activeCrosshair.get(), &marker->sceneObject());  // still assigned
  EXPECT_TRUE(enemy.m_isCrosshaired);
}

TEST_F(EnemyTest, WithFourMarkersTheFifthLockTakesMarkerZeroAgain) {
  for (int i = 0; i < Markers; ++i) {
    EXPECT_EQ(lock(i), &markerRenderers[static_cast<size_t>(i)]->transform());
    EXPECT_EQ(markerRenderers[static_cast<size_t>(i)]->material().mainTexture(), crosshairManager->m_crossTrace);
  }
  // A missile at enemy 0 switches its marker to the lock picture.
  missileManager->SpawnNextTransform(enemies[0]->sceneObject(), enemies[0], CameraAt, {0.0f, 0.0f, 1.0f});
  EXPECT_TRUE(enemies[0]->m_isMissileTracing);
  step();
  EXPECT_EQ(markerRenderers[0]->material().mainTexture(), crosshairManager->m_crossLock);
  EXPECT_EQ(markerRenderers[1]->material().mainTexture(), crosshairManager->m_crossTrace);
  // Each renderer works on a material of its own, not on the shared one.
  EXPECT_EQ(markerMaterial->mainTexture(), nullptr);

  engine::Transform* taken = lock(4);
  ASSERT_EQ(taken, &markerRenderers[0]->transform());
  EXPECT_EQ(crosshairManager->m_currentIndex, 1);
  EXPECT_EQ(markerRenderers[0]->material().mainTexture(), crosshairManager->m_crossTrace);
  EXPECT_EQ(enemies[4]->m_activeCrosshair.get(), &taken->sceneObject());
  EXPECT_EQ(enemies[0]->m_activeCrosshair.get(), &taken->sceneObject());  // the first still refers to it
  EXPECT_EQ(lockedList(), (std::vector<Enemy*>{enemies[0], enemies[1], enemies[2], enemies[3], enemies[4]}));
  step();
  // Both enemies place the marker; the later one in the frame has the last word.
  expectNear(taken->position(), markerSpot(enemies[4]->transform().position()));

  EXPECT_EQ(lock(5), &markerRenderers[1]->transform());
  EXPECT_EQ(crosshairManager->m_currentIndex, 2);
}

TEST_F(EnemyTest, ACopyOfALockedEnemyHoldsNoMarkerAndAListOfItsOwn) {
  engine::Transform* marker = lock(1);
  ASSERT_NE(marker, nullptr);
  engine::SceneObject& copy = engine.instantiate(enemies[1]->sceneObject(), {0.0f, 30.0f, 300.0f}, glm::quat(1, 0, 0, 0));
  const Enemy* twin = copy.getComponent<Enemy>();
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->m_activeCrosshair.get(), nullptr);
  EXPECT_EQ(twin->m_activeCrosshairRenderer.get(), nullptr);
  EXPECT_NE(twin->m_targetedEnemies, locked);
  step();
  expectNear(marker->position(), markerSpot(enemies[1]->transform().position()));
  copy.setActive(false);
  step();
  EXPECT_TRUE(marker->sceneObject().activeSelf()) << "the copy going away leaves the original's marker";
  EXPECT_EQ(lockedList(), std::vector<Enemy*>{enemies[1]});
}

TEST_F(EnemyTest, DeactivatedInFrontOfTheCameraItExplodesAndLeavesTheLockedList) {
  lock(0);
  lock(1);
  lock(2);
  Enemy& enemy = *enemies[1];
  engine::SceneObject* marker = enemy.m_activeCrosshair.get();
  const glm::vec3 at{12.0f, 25.0f, CameraAt.z + 100.0f};
  enemy.transform().setPosition(at);
  step();
  enemy.m_engineFlyby[0]->play();
  enemy.m_engineFlyby[1]->play();

  enemy.sceneObject().setActive(false);
  EXPECT_FALSE(enemy.m_isActive);
  EXPECT_FALSE(enemy.m_isCrosshaired);
  EXPECT_FALSE(enemy.m_isMissileTracing);
  EXPECT_FALSE(enemy.m_activeCrosshair);
  EXPECT_FALSE(enemy.m_activeCrosshairRenderer);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_EQ(lockedList(), (std::vector<Enemy*>{enemies[0], enemies[2]}));
  EXPECT_FALSE(enemy.m_engineFlyby[0]->isPlaying());
  EXPECT_FALSE(enemy.m_engineFlyby[1]->isPlaying());

  engine::SceneObject& explosion = explosionManager->transform().child(0).sceneObject();
  EXPECT_TRUE(explosion.activeSelf());
  EXPECT_EQ(explosion.transform().position(), at);
  EXPECT_EQ(explosionManager->m_currentIndex, 1);

  // Back in play it starts unlocked and can be locked again.
  enemy.sceneObject().setActive(true);
  EXPECT_TRUE(enemy.m_isActive);
  EXPECT_FALSE(enemy.m_isCrosshaired);
  lock(1);
  EXPECT_EQ(lockedList(), (std::vector<Enemy*>{enemies[0], enemies[2], enemies[1]}));

  // The explosion drifts back toward the camera at 150 units a second.
  stepSeconds(1.0);
  expectNear(explosion.transform().position(), at - glm::vec3(0.0f, 0.0f, 150.0f));
}

TEST_F(EnemyTest, DeactivatedBehindTheCameraItLeavesNoExplosion) {
  Enemy& enemy = *enemies[3];
  lock(3);
  enemy.transform().setPosition({0.0f, 30.0f, CameraAt.z - 1.0f});
  step();
  enemy.sceneObject().setActive(false);
  EXPECT_EQ(explosionManager->m_currentIndex, 0);
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(explosionManager->transform().child(i).sceneObject().activeSelf());
  EXPECT_TRUE(locked->empty());
  EXPECT_FALSE(enemy.m_activeCrosshair);
}

TEST_F(EnemyTest, WithoutAnExplosionPoolDeactivationStillCleansUp) {
  levelManager->m_explosionManager = nullptr;
  lock(0);
  enemies[0]->sceneObject().setActive(false);
  EXPECT_TRUE(locked->empty());
  EXPECT_FALSE(enemies[0]->m_activeCrosshair);
  EXPECT_TRUE(log->texts(engine::LogLevel::Error).empty());
}

TEST_F(EnemyTest, FlybySoundsPlayWithin120UnitsWhileTheirOwnFirstSourceIsSilent) {
  // One source each, so every play is of the first one.
  for (Enemy* enemy : enemies) enemy->m_engineFlyby.resize(1);
  enemies[0]->transform().setPosition(CameraAt + glm::vec3(0.0f, 0.0f, 100.0f));
  enemies[1]->transform().setPosition(CameraAt + glm::vec3(0.0f, -120.0f, 0.0f));  // exactly 120
  enemies[2]->transform().setPosition(CameraAt + glm::vec3(120.5f, 0.0f, 0.0f));
  enemies[1]->m_engineFlyby[0]->clip.length = 0.75;

  step(128);  // two seconds: clips of 0.5 s and 0.75 s start over as soon as they end
  EXPECT_EQ(played(*enemies[0]), 4);
  EXPECT_EQ(played(*enemies[1]), 3);
  EXPECT_EQ(played(*enemies[2]), 0);
  EXPECT_EQ(played(*enemies[3]), 0);
}

TEST_F(EnemyTest, AnyFlybySourceMayBePickedButOnlyTheFirstHoldsTheNextPlayBack) {
  Enemy& enemy = *enemies[0];
  enemy.transform().setPosition(CameraAt + glm::vec3(0.0f, 0.0f, 60.0f));
  enemy.m_engineFlyby[0]->clip.length = 100.0;
  step(64);
  // Plays go on every frame until the first source comes up, then stop.
  const int first = enemy.m_engineFlyby[0]->timesPlayed();
  const int second = enemy.m_engineFlyby[1]->timesPlayed();
  EXPECT_EQ(first, 1);
  EXPECT_TRUE(enemy.m_engineFlyby[0]->isPlaying());
  const int before = played(enemy);
  step(10);
  EXPECT_EQ(played(enemy), before);
  EXPECT_EQ(second, before - 1);
}

}  // namespace
