// GameManager: the game scene's hub. It applies the screen mode at creation,
// holds the game state and gives every game component the level manager.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "game/e_game_state.h"
#include "game/e_screen_resolution.h"

class InputManager;
class LevelManager;

class GameManager : public engine::Component {
 public:
  static constexpr const char* INSTANCE_NAME = "GameManager";
  static inline engine::Handle<GameManager> ONLY_INSTANCE;

  // The registered game manager, created on an object of its own when there
  // is none. Null when one is registered but none is active.
  static GameManager* Instance();

  EScreenResolution m_screenResolution = RES_720P;
  engine::Handle<InputManager> m_inputManager;  // filled at start when empty
  EGameState m_gameState = GS_LOGO;
  engine::Handle<LevelManager> m_levelManager;  // the level manager stores itself here too

  // GS_INTRO now, GS_GAMEPLAY 0.5 s later.
  void StartIntro();
  void StartGameplay();
  void StartOutro();

  const engine::MethodTable& methods() const override;
  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onCreate() override;
  void onStart() override;
};
