// A 2D controller picture for one player: each button's sprite shows while
// the button is down, the stick sprites move with the sticks, the triggers
// show past a quarter pull and the menu part shows for a second after the
// menu button changes. The console's pauses and resumes go to the log.
#pragma once

#include <glm/vec2.hpp>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/renderers.h"
#include "platform/kivo_sdk_listeners.h"

class VirtualController : public engine::Component, public KivoSDK::IPauseListener, public KivoSDK::IResumeListener {
 public:
  using Sprite = engine::Handle<engine::SpriteRenderer>;
  Sprite button_menu, button_a, button_dpad_down, button_dpad_left, button_dpad_right, button_dpad_up, button_lb,
      axis_lt, axis_l_stick, button_o, button_rb, axis_rt, axis_r_stick, axis_thumbl, axis_thumbr, button_u, button_y;
  int _PlayerNumber = 0;

  static constexpr float AXIS_SCALER = 0.05f;
  static constexpr float DEADZONE = 0.25f;

  // A turn of 225 degrees, with the single-precision factors of the picture.
  static void RotateInput(glm::vec2& input);

  void KivoOnPause() override;
  void KivoOnResume() override;

  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onGui() override;
  void onDestroy() override;

 private:
  void HelperUpdateSprite(const Sprite& sprite, int button) const;
  void moveStick(int axisX, int axisY, const Sprite& stick, const Sprite& thumb) const;

  engine::WallClockTime _timerMenu = engine::WallClockTime::min();
};
