// The title screen's per-frame check for the start buttons of player 1.
#include "game/title_screen.h"

#include "engine/engine.h"
#include "game/input_manager.h"

void TitleScreen::onUpdate() {
  constexpr int player = 1;
  const InputManager* input = InputManager::Singleton();
  if (input == nullptr) return;
  if (input->Get_down_P(player) || input->Get_down_M(player) || input->Get_down_H(player) ||
      input->Get_down_W(player)) {
    engine::Engine::current().loadScene(GAME_SCENE);
  }
}
