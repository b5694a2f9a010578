// The scene test utilities through real frames: TestRotate's screen set-up,
// turning about its own vertical axis and the P toggle; TestSceneScript's
// frame rate.
#include <glm/geometric.hpp>

#include "engine/maths.h"
#include "game/input_manager.h"
#include "game/test_rotate.h"
#include "game/test_scene_script.h"
#include "tests/game/game_fixture.h"

namespace {

const glm::quat Tilted = engine::quaternionFromEuler({20.0f, 10.0f, 0.0f});

class TestRotateTest : public GameFixture {
 protected:
  void SetUp() override {
    const int scene = engine.addScene("Turntable", [this](engine::Engine& e) {
      engine::SceneObject& object = e.createObject("Turntable");
      object.transform().setRotation(Tilted);
      rotate = &object.addComponent<TestRotate>();
    });
    loadScene(scene);
  }
  // Degrees turned about the object's own y axis since the scene was built.
  float turned() const {
    const glm::quat own = glm::inverse(Tilted) * rotate->transform().rotation();
    return engine::repeat(engine::eulerFromQuaternion(own).y, 360.0f);
  }

  TestRotate* rotate = nullptr;
};

TEST_F(TestRotateTest, SetsTheScreenLikeTheGameManagerWhenItStarts) {
  engine.screen().setVSyncCount(1);
  step();
  const engine::ScreenMode expected{1280, 720, engine::FullScreenMode::ExclusiveFullScreen, 60};
  EXPECT_EQ(engine.screen().mode(), expected);
  EXPECT_EQ(engine.screen().targetFrameRate(), 60);
  EXPECT_EQ(engine.screen().vSyncCount(), 0);
  EXPECT_TRUE(rotate->m_inputManager);
}

TEST_F(TestRotateTest, TurnsAboutItsOwnVerticalAxisAt45DegreesASecond) {
  step(64);
  EXPECT_NEAR(turned(), 45.0f, 1e-2f);
  // Its own axis: the tilt stays as it was.
  EXPECT_NEAR(glm::dot(rotate->transform().up(), Tilted * engine::Vector3Up), 1.0f, 1e-5f);
  step(64);
  EXPECT_NEAR(turned(), 90.0f, 1e-2f);
}

TEST_F(TestRotateTest, APressOfPStopsAndTheNextOneRestartsInTheSameFrame) {
  step(16);
  EXPECT_NEAR(turned(), 11.25f, 1e-2f);
  press(0, game_keys::P);
  step();  // down: stopped in this very frame
  EXPECT_FALSE(rotate->m_doRotate);
  EXPECT_NEAR(turned(), 11.25f, 1e-2f);
  step(32);  // held: no new toggle
  EXPECT_FALSE(rotate->m_doRotate);
  EXPECT_NEAR(turned(), 11.25f, 1e-2f);
  release(0, game_keys::P);
  step();
  EXPECT_NEAR(turned(), 11.25f, 1e-2f);
  press(0, game_keys::P);
  step();  // down again: turning in this frame already
  EXPECT_TRUE(rotate->m_doRotate);
  EXPECT_NEAR(turned(), 11.25f + 45.0f / 64.0f, 1e-2f);
  release(0, game_keys::P);
  step(63);
  EXPECT_NEAR(turned(), 56.25f, 1e-2f);
}

TEST_F(GameFixture, TestSceneScriptSetsTheTargetFrameRate) {
  const int scene =
      engine.addScene("Test", [](engine::Engine& e) { e.createObject("Script").addComponent<TestSceneScript>(); });
  loadScene(scene);
  EXPECT_EQ(engine.screen().targetFrameRate(), -1);
  step();
  EXPECT_EQ(engine.screen().targetFrameRate(), 60);
}

}  // namespace
