// HealthBar: shows the aircraft's health as the width of a screen image,
// green when healthy, yellow, then red.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "game/basic_health.h"

class HealthBar : public engine::Component {
 public:
  // Settings: whose health, and the image that fills from the left.
  engine::Handle<BasicHealth> m_health;
  engine::Handle<engine::UiImage> m_fill;

  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onStart() override;
  void onLateUpdate() override;

 private:
  float m_fullWidth = 0.0f;
  float m_left = 0.0f;  // the fill's left edge, as an offset from its anchor
};
