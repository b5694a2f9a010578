// The pause menu's frame steps: watching for the menu button, navigating,
// and carrying out a choice after every other component's frame step; and its
// listeners of the console's pause, resume and system menu.
#include "game/pause_menu.h"

#include <string>

#include "engine/engine.h"
#include "engine/state_writer.h"
#include "game/game_manager.h"
#include "game/input_manager.h"

namespace {

// Brings the player's button, the console's events and direct calls together in one paused state.
// Pause() saves the game state and time scale before freezing them, onUpdate() moves the selection
// and queues a choice, and onLateUpdate() carries it out. The queue is the single value
// m_pendingChoice, where -1 means empty. CHOICE_TEXTS follows the order of EChoice, because the
// selected line's index is passed to Choose() as the choice itself.
constexpr int PLAYER = 1;
constexpr const char* CHOICE_TEXTS[] = {"Resume", "Back to title", "Quit"};
constexpr glm::vec4 SELECTED_COLOR{1.0f, 0.85f, 0.3f, 1.0f}, PLAIN_COLOR{0.85f, 0.88f, 0.92f, 1.0f};
// How far the stick must go to move the selection.
constexpr float STICK_STEP = 0.5f;

}  // namespace

void PauseMenu::Pause() {
  // A second pass would save GS_PAUSE and a time scale of 0 as the values to restore, and resuming
  // would then leave the game frozen.
  if (m_isPaused) return;
  GameManager* game = GameManager::Instance();
  if (game == nullptr) return;
  engine::Engine& engine = engine::Engine::current();
  m_isPaused = true;
  m_pausedByConsole = false;
  m_stateBeforePause = game->m_gameState;
  game->m_gameState = GS_PAUSE;
  m_timeScaleBeforePause = engine.clock().timeScale();
  engine.clock().setTimeScale(0.0);
  engine.audio().setPaused(true);
  m_selected = CHOICE_RESUME;
  m_pendingChoice = -1;
  if (engine::SceneObject* overlay = m_overlay.get()) overlay->setActive(true);
  showSelection();
}

void PauseMenu::onCreate() {
  KivoSDK::registerPauseListener(this);
  KivoSDK::registerResumeListener(this);
  KivoSDK::registerMenuAppearingListener(this);
}

void PauseMenu::KivoOnPause() {
  // A pause the player began keeps m_pausedByConsole false, so the console's resume will not close
  // the menu.
  if (m_isPaused) return;
  Pause();
  // Copies the result instead of setting true, because Pause() does nothing when there is no game
  // manager.
  m_pausedByConsole = m_isPaused;
}

void PauseMenu::KivoOnResume() {
  if (m_pausedByConsole) Choose(CHOICE_RESUME);
}

// Does not mark the pause as the console's, so a menu opened this way stays until the player
// chooses.
void PauseMenu::KivoMenuAppearing() { Pause(); }

void PauseMenu::Choose(int choice) {
  // Ignores choices made while not paused or outside the enum. A second choice before the late
  // update replaces the first.
  if (m_isPaused && choice >= CHOICE_RESUME && choice <= CHOICE_QUIT) m_pendingChoice = choice;
}

int PauseMenu::navigation() {
  InputManager* input = InputManager::Singleton();
  int direction = input != nullptr ? static_cast<int>(input->Get_y_Axis_DPad(PLAYER)) : 0;
  // The stick counts only while the D-pad is neutral, so the two cannot add up to a double step.
  if (direction == 0 && input != nullptr) {
    const float stick = input->Get_y_Axis_LeftStick(PLAYER);
    direction = stick <= -STICK_STEP ? -1 : (stick >= STICK_STEP ? 1 : 0);
  }
  // Reports a direction only in the frame it changes: holding down gives 1, then 0, 0, while a
  // direct swing from down to up gives -1 at once.
  const int pressed = direction != m_lastNavigation ? direction : 0;
  m_lastNavigation = direction;
  return pressed;
}

void PauseMenu::onUpdate() {
  InputManager* input = InputManager::Singleton();
  if (input == nullptr) return;
  if (!m_isPaused) {
    m_lastNavigation = 0;
    if (input->Get_down_System(PLAYER)) Pause();
    // Without this return the press that opened the menu would also reach the resume check below
    // in the same frame.
    return;
  }
  // Negative is up, toward the first line.
  if (const int step = navigation(); step != 0) {
    // Adding 3 keeps the remainder from going negative: up from 0 gives (0 - 1 + 3) % 3 = 2, and
    // down from 2 gives 6 % 3 = 0.
    m_selected = (m_selected + step + 3) % 3;
    showSelection();
  }
  if (input->Get_down_System(PLAYER)) Choose(CHOICE_RESUME);
  if (input->Get_down_P(PLAYER)) Choose(m_selected);
}

void PauseMenu::onLateUpdate() {
  if (m_pendingChoice < 0) return;
  const int choice = m_pendingChoice;
  // Cleared before acting, so a choice is carried out once.
  m_pendingChoice = -1;
  engine::Engine& engine = engine::Engine::current();
  if (choice == CHOICE_QUIT) {
    // Quitting skips the restore, so the game stays frozen and silent while the request is
    // handled.
    engine.screen().requestQuit();
    return;
  }
  restoreTimeAndSound();
  if (engine::SceneObject* overlay = m_overlay.get()) overlay->setActive(false);
  if (choice == CHOICE_BACK_TO_TITLE) {
    engine.loadScene(TITLE_SCENE);
  } else if (GameManager* game = GameManager::Instance()) {
    game->m_gameState = m_stateBeforePause;
  }
}

void PauseMenu::onDestroy() {
  KivoSDK::unregisterPauseListener(this);
  KivoSDK::unregisterResumeListener(this);
  KivoSDK::unregisterMenuAppearingListener(this);
  // Only while paused: otherwise a time scale saved by an earlier pause, or the default of 1,
  // would overwrite the clock's current one.
  if (m_isPaused) restoreTimeAndSound();
}

void PauseMenu::restoreTimeAndSound() {
  m_isPaused = false;
  m_pausedByConsole = false;
  engine::Engine& engine = engine::Engine::current();
  engine.clock().setTimeScale(m_timeScaleBeforePause);
  engine.audio().setPaused(false);
}

void PauseMenu::showSelection() {
  for (int i = 0; i < 3; ++i) {
    engine::TextLabel* label = m_choices[static_cast<size_t>(i)].get();
    if (label == nullptr) continue;
    const bool selected = i == m_selected;
    label->text = selected ? std::string("> ") + CHOICE_TEXTS[i] + " <" : CHOICE_TEXTS[i];
    label->color = selected ? SELECTED_COLOR : PLAIN_COLOR;
  }
}

void PauseMenu::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("m_isPaused", m_isPaused, engine::FieldAccess::ReadOnly);
  writer.field("m_pausedByConsole", m_pausedByConsole, engine::FieldAccess::ReadOnly);
  writer.field("m_selected", m_selected, engine::FieldAccess::ReadOnly);
  writer.field("m_stateBeforePause", static_cast<int>(m_stateBeforePause), engine::FieldAccess::ReadOnly);
}
