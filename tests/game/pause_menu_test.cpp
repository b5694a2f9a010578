// The pause menu in the game scene through real frames: the menu button
// freezes game time, movement, score and sound in GS_PAUSE; the D-pad and P
// choose Resume (the state from before, and the P goes nowhere else), Back to
// title or Quit; the console's pause and system menu open it and its resume
// ends the console's own pause.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/host/console_activity.h"

#include "engine/transform.h"
#include "game/air_controller.h"
#include "game/combat_sounds.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "game/pause_menu.h"
#include "platform/kivo_sdk_listeners.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace game_keys;

class PauseTest : public GameFixture {
 protected:
  // After the fixture's set-up, so the frames run with the console's JVM.
  void SetUp() override {
    GameFixture::SetUp();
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
  EXPECT_EQ(find<CombatSounds>()->m_missionEnd->timesPlayed(), 0) << "a pause is no mission's end";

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

TEST_F(PauseTest, AFullPushOfTheStickMovesTheSelectionOnceAndTheLabelsShowIt) {
  tap(0, MENU);
  const auto texts = [this] {
    std::vector<std::string> shown;
    for (const auto& label : menu->m_choices) shown.push_back(label->text);
    return shown;
  };
  EXPECT_THAT(texts(), ::testing::ElementsAre("> Resume <", "Back to title", "Quit"));
  // Rows in order: where the stick is pushed (down is positive), and the line then selected.
  const struct {
    float stickY;
    const char* shown[3];
  } rows[] = {
      {1.0f, {"Resume", "> Back to title <", "Quit"}},
      {1.0f, {"Resume", "> Back to title <", "Quit"}},  // held: one line a push
      {0.0f, {"Resume", "> Back to title <", "Quit"}},
      {0.3f, {"Resume", "> Back to title <", "Quit"}},  // a small push is not a step
      {0.0f, {"Resume", "> Back to title <", "Quit"}},
      {-1.0f, {"> Resume <", "Back to title", "Quit"}},
      {0.0f, {"> Resume <", "Back to title", "Quit"}},
      {-1.0f, {"Resume", "Back to title", "> Quit <"}},  // round to the bottom
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.stickY);
    setAxis(0, AXIS_LS_Y, row.stickY);
    step(4);
    EXPECT_THAT(texts(), ::testing::ElementsAre(row.shown[0], row.shown[1], row.shown[2]));
  }
  EXPECT_NE(menu->m_choices[2]->color, menu->m_choices[0]->color);  // the selected line stands out
  setAxis(0, AXIS_LS_Y, 0.0f);
  tap(0, P);
  EXPECT_TRUE(engine.screen().quitRequested());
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
  EXPECT_EQ(engine.activeSceneIndex(), TITLE_SCENE_INDEX);
  EXPECT_EQ(engine.clock().timeScale(), 1.0);
  EXPECT_FALSE(engine.audio().paused());
}

// The console's events come the whole way: the host tells the activity, the
// Java side sends the plugin's message, the receiver calls the listeners.
struct ConsoleEventCase {
  const char* name;
  std::vector<const char*> events;  // "pause", "resume", "menu", or "MENU" for the controller's button
  EGameState state;                 // afterwards
};

TEST_F(PauseTest, TheConsolesPauseAndMenuOpenTheMenuAndItsResumeEndsOnlyItsOwnPause) {
  using console::host::ActivityEvent;
  const std::vector<ConsoleEventCase> cases = {
      {"pause", {"pause"}, GS_PAUSE},
      {"system menu", {"menu"}, GS_PAUSE},
      {"pause, resume", {"pause", "resume"}, GS_GAMEPLAY},
      {"system menu, resume", {"menu", "resume"}, GS_PAUSE},
      {"menu button, resume", {"MENU", "resume"}, GS_PAUSE},
      {"menu button, pause, resume", {"MENU", "pause", "resume"}, GS_PAUSE},
      {"resume alone", {"resume"}, GS_GAMEPLAY},
  };
  for (const ConsoleEventCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string event : c.events) {
      if (event == "MENU") {
        tap(0, MENU);
        continue;
      }
      ASSERT_TRUE(console::host::tellActivity(event == "pause"    ? ActivityEvent::Pause
                                              : event == "resume" ? ActivityEvent::Resume
                                                                  : ActivityEvent::MenuAppearing));
      step(2);  // the message arrives for the next frame
    }
    EXPECT_EQ(game->m_gameState, c.state);
    EXPECT_EQ(overlay()->activeInHierarchy(), c.state == GS_PAUSE);
    EXPECT_EQ(engine.clock().timeScale(), c.state == GS_PAUSE ? 0.0 : 1.0);
    if (menu->m_isPaused) {
      tap(0, MENU);
      ASSERT_EQ(game->m_gameState, GS_GAMEPLAY);
    }
  }
  EXPECT_THAT(log->texts(engine::LogLevel::Error), ::testing::IsEmpty());
}

TEST_F(PauseTest, TheMenuStopsListeningWhenItsSceneIsLeft) {
  EXPECT_EQ(KivoSDK::getPauseListeners().list().size(), 1u);
  loadScene(TITLE_SCENE_INDEX);
  step();
  EXPECT_TRUE(KivoSDK::getPauseListeners().list().empty());
  EXPECT_TRUE(KivoSDK::getResumeListeners().list().empty());
  EXPECT_TRUE(KivoSDK::getMenuAppearingListeners().list().empty());
  ASSERT_TRUE(console::host::tellActivity(console::host::ActivityEvent::Pause));
  step(2);
  // The title asks the test's fresh console for a best score it does not
  // hold; the plugin facade logs that null answer. Nothing else may fail.
  std::vector<std::string> errors = log->texts(engine::LogLevel::Error);
  std::erase(errors, "Failed to getGameData");
  EXPECT_THAT(errors, ::testing::IsEmpty());
}

}  // namespace
