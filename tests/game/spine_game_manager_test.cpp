// The game manager: screen mode at creation, the accessor's own object, and
// the state operations with the delayed start of gameplay.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene_object.h"
#include "game/game_manager.h"
#include "game/input_manager.h"
#include "tests/game/game_fixture.h"

namespace {

// A game manager set up as a scene builder would: settings first, then life.
GameManager& createGameManager(engine::Engine& engine, EScreenResolution resolution) {
  engine::SceneObject& object = engine.createObject("Manager");
  // The manager applies its resolution when it comes to life, so the object stays inactive while
  // the component is added and set; otherwise the default would be applied before the wanted value
  // is written.
  object.setActive(false);
  auto& manager = object.addComponent<GameManager>();
  manager.m_screenResolution = resolution;
  object.setActive(true);
  return manager;
}

TEST_F(GameFixture, CreationAppliesTheScreenModeFrameRateAndVSync) {
  struct Case {
    EScreenResolution resolution;
    int width, height;
  };
  const std::vector<Case> cases = {
      {RES_1080P, 1920, 1080}, {RES_900P, 1600, 900}, {RES_810P, 1440, 810}, {RES_720P, 1280, 720},
      {RES_648P, 1152, 648},   {RES_576P, 1024, 576}, {RES_504P, 896, 504},  {RES_432P, 768, 432},
      {RES_360P, 640, 360},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.resolution);
    // Both values are moved away from the expected 60 and 0 on each pass; otherwise what an
    // earlier manager set would satisfy the checks below.
    engine.screen().setTargetFrameRate(-1);
    engine.screen().setVSyncCount(1);
    createGameManager(engine, each.resolution);
    const engine::ScreenMode expected{each.width, each.height, engine::FullScreenMode::ExclusiveFullScreen, 60};
    EXPECT_EQ(engine.screen().mode(), expected);
    EXPECT_EQ(engine.screen().targetFrameRate(), 60);
    EXPECT_EQ(engine.screen().vSyncCount(), 0);
  }
}

TEST_F(GameFixture, AResolutionOutsideTheTableLeavesTheScreenModeButSetsThePacing) {
  const engine::ScreenMode before = engine.screen().mode();
  // Counting the requests also catches one that asks for the mode already set, which comparing the
  // modes alone would miss.
  const int requests = engine.screen().resolutionRequests();
  for (int value : {-1, 9, 42}) {
    createGameManager(engine, static_cast<EScreenResolution>(value));
  }
  EXPECT_EQ(engine.screen().mode(), before);
  EXPECT_EQ(engine.screen().resolutionRequests(), requests);
  EXPECT_EQ(engine.screen().targetFrameRate(), 60);
  EXPECT_EQ(engine.screen().vSyncCount(), 0);
}

TEST_F(GameFixture, InstanceCreatesAGameManagerObjectWithTheDefaults) {
  loadScene(TITLE_SCENE_INDEX);
  // With no manager in the title scene, the call below has to make one rather than find one.
  ASSERT_EQ(engine.find(GameManager::INSTANCE_NAME), nullptr);
  GameManager* manager = GameManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->sceneObject().name(), "GameManager");
  EXPECT_EQ(manager->m_screenResolution, RES_720P);
  EXPECT_EQ(manager->m_gameState, GS_LOGO);
  EXPECT_EQ(engine.screen().mode(),
            (engine::ScreenMode{1280, 720, engine::FullScreenMode::ExclusiveFullScreen, 60}));
  EXPECT_EQ(GameManager::Instance(), manager);
  EXPECT_EQ(engine.findAll<GameManager>().size(), 1u);
  // It fills its input facade when it starts.
  step();
  EXPECT_TRUE(manager->m_inputManager);
}

TEST_F(GameFixture, TheGameManagerGoesWithItsSceneAndTheNextOneRegistersAnew) {
  loadScene(GAME_SCENE_INDEX);
  // A handle and not a plain pointer, because the manager is destroyed with its scene: the handle
  // then tests false, where a pointer would dangle.
  engine::Handle<GameManager> first = GameManager::Instance();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->sceneObject().sceneIndex(), GAME_SCENE_INDEX);
  loadScene(TITLE_SCENE_INDEX);
  EXPECT_FALSE(first);
  GameManager* second = GameManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->m_gameState, GS_LOGO);
  loadScene(GAME_SCENE_INDEX);
  GameManager* third = GameManager::Instance();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->sceneObject().sceneIndex(), GAME_SCENE_INDEX);
  // The game scene's own manager is now the registered one, in place of the one made on demand
  // during the title scene.
  EXPECT_EQ(GameManager::ONLY_INSTANCE.get(), third);
}

TEST_F(GameFixture, StartIntroEntersGameplayHalfASecondLater) {
  GameManager* manager = GameManager::Instance();
  step();
  manager->StartIntro();
  EXPECT_EQ(manager->m_gameState, GS_INTRO);
  // 0.5 s less one frame of 1/64 s is 31 frames, so the intro must still be on; the single step
  // below is the 32nd frame and completes the half second.
  stepSeconds(0.5 - FRAME);
  EXPECT_EQ(manager->m_gameState, GS_INTRO);
  step();
  EXPECT_EQ(manager->m_gameState, GS_GAMEPLAY);
  // No frame runs between this call and its check: the outro is entered at once, unlike gameplay.
  manager->StartOutro();
  EXPECT_EQ(manager->m_gameState, GS_OUTRO);
}

}  // namespace
