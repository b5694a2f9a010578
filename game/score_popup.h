// ScorePopup: a "+1500" that rises from the crosshair and fades at each hit
// the level manager counts.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui.h"

class ScorePopup : public engine::Component {
 public:
  // Settings: the label (inactive until a hit) and where it rises from.
  engine::Handle<engine::TextLabel> m_label;
  engine::Handle<engine::SceneObject> m_crosshair;
  float m_showTime = 1.0f;
  float m_riseSpeed = 70.0f;  // pixels a second

  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onLateUpdate() override;

 private:
  int m_lastHits = 0;
  float m_shown = -1.0f;  // seconds since the last hit; negative: nothing shown
  glm::vec2 m_start{0.0f};
};
