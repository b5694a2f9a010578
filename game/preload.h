// Preload: the first scene's component; it moves on to the title scene.
#pragma once

#include "engine/component.h"

class Preload : public engine::Component {
 public:
  static constexpr double DELAY_SECONDS = 2.0;
  static constexpr int TITLE_SCENE = 1;

  // Loads the title scene.
  void DelayedStart();

  const engine::MethodTable& methods() const override;

 protected:
  void onStart() override;
};
