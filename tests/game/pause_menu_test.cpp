// The pause menu in the game scene through real frames: the menu button
// freezes game time, movement, score and sound in GS_PAUSE; the D-pad and P
// choose Resume (the state from before, and the P goes nowhere else), Back to
// title or Quit.
#include <gtest/gtest.h>

#include "engine/transform.h"
#include "game/air_controller.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "game/pause_menu.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace game_keys;

class PauseTest : public GameFixture {
 protected:
  PauseTest() {
    loadScene(GAME_SCENE_INDEX);
    stepSeconds(4.0);
    game = GameManager::Instance();
    menu = find<PauseMenu>();
    pilot = find<AirController>();
  }
  engine::SceneObject* overlay() { return menu->m_overlay.get(); }
  GameManager* game = nullptr;
  PauseMenu* menu = nullptr;
  AirController* pilot = nullptr;
};

TEST_F(PauseTest, TheMenuButtonFreezesTimeAndMovementAndResumeGoesOn) {
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(game->m_gameState, GS_GAMEPLAY);
  setAxis(0, AXIS_LS_X, 1.0f);  // steering right all along
  step(8);
  tap(0, MENU);
  ASSERT_EQ(game->m_gameState, GS_PAUSE);
  EXPECT_TRUE(overlay()->activeInHierarchy());
  const double time = engine.clock().time();
  const glm::vec3 position = pilot->sceneObject().transform().position();
  const int score = game->m_levelManager->m_currentScore;
  const int targetIndex = pilot->targetEnemyIndex;
  stepSeconds(2.0);
  EXPECT_EQ(engine.clock().time(), time);
  EXPECT_EQ(pilot->sceneObject().transform().position(), position);
  EXPECT_EQ(game->m_levelManager->m_currentScore, score);
  EXPECT_TRUE(engine.audio().sounding().empty());

  // Resume is the first line: P takes it, and fires nothing.
  tap(0, P);
  EXPECT_EQ(game->m_gameState, GS_GAMEPLAY);
  EXPECT_FALSE(overlay()->activeInHierarchy());
  EXPECT_EQ(pilot->targetEnemyIndex, targetIndex);
  step(8);
  EXPECT_GT(engine.clock().time(), time);
  EXPECT_GT(pilot->sceneObject().transform().position().x, position.x);
  EXPECT_FALSE(engine.audio().sounding().empty());
}

TEST_F(PauseTest, TheDPadChoosesAndTheMenuButtonResumesToo) {
  tap(0, MENU);
  tap(0, DPAD_DOWN);
  tap(0, DPAD_DOWN);
  EXPECT_EQ(menu->m_selected, PauseMenu::CHOICE_QUIT);
  tap(0, DPAD_DOWN);  // round to the top
  EXPECT_EQ(menu->m_selected, PauseMenu::CHOICE_RESUME);
  tap(0, DPAD_UP);
  EXPECT_EQ(menu->m_selected, PauseMenu::CHOICE_QUIT);
  tap(0, MENU);
  EXPECT_EQ(game->m_gameState, GS_GAMEPLAY);
  EXPECT_FALSE(engine.screen().quitRequested());
}

TEST_F(PauseTest, BackToTitleAndQuit) {
  tap(0, MENU);
  tap(0, DPAD_DOWN);
  tap(0, DPAD_DOWN);
  tap(0, P);
  EXPECT_TRUE(engine.screen().quitRequested());

  tap(0, DPAD_UP);
  tap(0, P);
  step();
  EXPECT_EQ(engine.activeSceneIndex(), PauseMenu::TITLE_SCENE);
  EXPECT_EQ(engine.clock().timeScale(), 1.0);
  EXPECT_FALSE(engine.audio().paused());
}

}  // namespace
