// TitleScreen: waits for player 1's P, M, H or W to go down, then loads the
// game scene.
#pragma once

#include "engine/component.h"

class TitleScreen : public engine::Component {
 public:
  static constexpr int GAME_SCENE = 2;

 protected:
  void onUpdate() override;
};
