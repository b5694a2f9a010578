// KivoSafeArea: D-pad left and right (any player) change the safe area in
// steps of a tenth, within 0 … 1, through the SDK; the screen shows the value
// on a slider in its middle.
#pragma once

#include "engine/component.h"

class KivoSafeArea : public engine::Component {
 public:
  static constexpr float STEP = 0.1f;

  float _percentage = 1.0f;  // the safe area as a fraction of the screen

  void publishState(engine::StateWriter& writer) const override;

 private:
  void onUpdate() override;
  void onGui() override;
};
