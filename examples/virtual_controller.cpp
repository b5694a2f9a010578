// The virtual controller picture.
#include "examples/virtual_controller.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "platform/input/kivo_input.h"
#include "platform/kivo_sdk.h"

namespace {

// Switches the renderer's whole scene object, not just the renderer. An empty handle is skipped,
// so a picture may leave sprites unassigned.
void show(const VirtualController::Sprite& sprite, bool visible) {
  if (engine::SpriteRenderer* renderer = sprite.get()) renderer->sceneObject().setActive(visible);
}

}  // namespace

void VirtualController::onCreate() {
  KivoSDK::registerPauseListener(this);
  KivoSDK::registerResumeListener(this);
}

void VirtualController::onDestroy() {
  // The registrations hold this object's address, so both must end before it is gone.
  KivoSDK::unregisterPauseListener(this);
  KivoSDK::unregisterResumeListener(this);
}

void VirtualController::KivoOnPause() { engine::Log::info("Example paused!"); }
void VirtualController::KivoOnResume() { engine::Log::info("Example resumed!"); }

void VirtualController::onGui() {
  engine::Gui& gui = engine::Gui::current();
  const glm::vec2 screen = gui.screenSize();
  // A copy of the skin's label style, so the centring does not reach other labels.
  engine::GuiStyle centred = gui.skin().label;
  centred.alignment = engine::GuiAlignment::MiddleCenter;
  gui.label({0.0f, 0.0f, screen.x, screen.y},
            engine::formatText("Virtual Controller for Engine on {0}", {KivoSDK::getDeviceHardwareName()}), &centred);
}

// Both results need both old components, so they are worked out before input is overwritten. (1,
// 0) becomes about (-0.707, -0.707).
void VirtualController::RotateInput(glm::vec2& input) {
  const float x = 0.7071069f * input.y - 0.70710665f * input.x;
  const float y = -0.70710665f * input.y - 0.7071069f * input.x;
  input = {x, y};
}

// Acts on the press and release edges only, so the sprite keeps its state in between. If both
// edges fall in one frame, the sprite ends hidden.
void VirtualController::HelperUpdateSprite(const Sprite& sprite, int button) const {
  if (KivoSDK::KivoInput::GetButtonDown(_PlayerNumber, button)) show(sprite, true);
  if (KivoSDK::KivoInput::GetButtonUp(_PlayerNumber, button)) show(sprite, false);
}

void VirtualController::moveStick(int axisX, int axisY, const Sprite& stick, const Sprite& thumb) const {
  glm::vec2 v(std::clamp(KivoSDK::KivoInput::GetAxis(_PlayerNumber, axisX), -1.0f, 1.0f),
              -std::clamp(KivoSDK::KivoInput::GetAxis(_PlayerNumber, axisY), -1.0f, 1.0f));
  RotateInput(v);
  // The position is set afresh from the stick, not added up, so a centred stick returns both
  // sprites to the local origin. X at 1 and Y at 0 give about (-0.035, -0.035).
  const glm::vec3 position(v.x * AXIS_SCALER, v.y * AXIS_SCALER, 0.0f);
  for (const Sprite* part : {&stick, &thumb}) {
    if (engine::SpriteRenderer* renderer = part->get()) renderer->transform().setLocalPosition(position);
  }
}

void VirtualController::onUpdate() {
  HelperUpdateSprite(button_o, 96);
  HelperUpdateSprite(button_u, 99);
  HelperUpdateSprite(button_y, 100);
  HelperUpdateSprite(button_a, 97);
  HelperUpdateSprite(button_lb, 102);
  HelperUpdateSprite(button_dpad_down, 20);
  HelperUpdateSprite(button_dpad_left, 21);
  HelperUpdateSprite(button_dpad_right, 22);
  HelperUpdateSprite(button_dpad_up, 19);
  HelperUpdateSprite(button_rb, 103);

  moveStick(0, 1, axis_l_stick, axis_thumbl);
  moveStick(11, 14, axis_r_stick, axis_thumbr);
  HelperUpdateSprite(axis_thumbl, 106);
  HelperUpdateSprite(axis_thumbr, 107);

  // Triggers are analogue, so visibility is set from the current value every frame. Exactly 0.25
  // still counts as not pulled.
  show(axis_lt, std::clamp(KivoSDK::KivoInput::GetAxis(_PlayerNumber, 17), 0.0f, 1.0f) > DEADZONE);
  show(axis_rt, std::clamp(KivoSDK::KivoInput::GetAxis(_PlayerNumber, 18), 0.0f, 1.0f) > DEADZONE);

  const engine::WallClockTime now = sceneObject().engine().clock().wallClock();
  // Press and release each restart the second: a button held for three seconds shows the part for
  // one second, hides it, then shows it for another after the release.
  if (KivoSDK::KivoInput::GetButtonDown(_PlayerNumber, 82) || KivoSDK::KivoInput::GetButtonUp(_PlayerNumber, 82)) {
    _timerMenu = now + std::chrono::seconds(1);
  }
  // The timer starts at the earliest time, which keeps the part hidden until the first menu edge.
  show(button_menu, !(now > _timerMenu));
}

void VirtualController::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("_PlayerNumber", _PlayerNumber);
}
