// The game manager's accessor, screen set-up and state operations.
#include "game/game_manager.h"

#include "engine/engine.h"
#include "engine/method_table.h"
#include "game/input_manager.h"
#include "game/level_manager.h"
#include "game/registered_instance.h"

namespace {
// Holds the game's state and sets up the screen. Creation registers the instance and applies the
// resolution and frame pacing; the start step fills in the input manager. The intro moves on to
// gameplay through a delayed call by name, while the outro is entered directly. Other components
// read the state to decide whether to run, as the spawn waves do.
constexpr double GAMEPLAY_DELAY = 0.5;
constexpr int REFRESH_RATE = 60;
constexpr int TARGET_FRAME_RATE = 60;
}  // namespace

GameManager* GameManager::Instance() { return registeredInstance(ONLY_INSTANCE, INSTANCE_NAME); }

void GameManager::onCreate() {
  ONLY_INSTANCE = this;
  engine::Screen& screen = engine::Engine::current().screen();
  // A value outside the enumeration has no size; the resolution is then left alone, but the frame
  // rate is still set.
  if (const auto size = screenSize(m_screenResolution)) {
    screen.setResolution(size->x, size->y, engine::FullScreenMode::ExclusiveFullScreen, REFRESH_RATE);
  }
  screen.setTargetFrameRate(TARGET_FRAME_RATE);
  // Frames are paced by the target rate, not by the display.
  screen.setVSyncCount(0);
}

void GameManager::onStart() {
  // An input manager assigned beforehand is kept.
  if (!m_inputManager) m_inputManager = InputManager::Singleton();
}

void GameManager::StartIntro() {
  m_gameState = GS_INTRO;
  // The name must match the entry in the method table below. The intro state lasts half a second.
  invoke("StartGameplay", GAMEPLAY_DELAY);
}

void GameManager::StartGameplay() { m_gameState = GS_GAMEPLAY; }

void GameManager::StartOutro() { m_gameState = GS_OUTRO; }

const engine::MethodTable& GameManager::methods() const {
  // Built on the first call and shared by all later ones.
  static const engine::MethodTable table =
      engine::MethodTable::of<GameManager>().add("StartGameplay", &GameManager::StartGameplay);
  return table;
}

void GameManager::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("m_screenResolution", m_screenResolution);
  writer.field("m_inputManager", m_inputManager ? m_inputManager->sceneObject().name() : std::string(),
               engine::FieldAccess::ReadOnly);
  writer.field("m_gameState", m_gameState);
  writer.field("m_levelManager", m_levelManager ? std::string("LevelManager") : std::string());
}
