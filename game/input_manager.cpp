// The input facade's accessor, life-cycle steps, platform listener methods
// and queries over the platform input.
#include "game/input_manager.h"

#include <climits>

#include "controllers/kivo_input.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/input/kivo_controller.h"
#include "game/registered_instance.h"
#include "platform/input/kivo_input.h"

// Answers controller queries by turning the game's player number into the platform's index and
// asking KivoSDK::KivoInput on the spot. The other KivoInput, the mapping framework, is set up at
// start and updated each frame, but no query here reads it. The D-pad answers are also kept in
// fields for publishing.
InputManager* InputManager::Singleton() { return registeredInstance(ONLY_INSTANCE, INSTANCE_NAME); }

void InputManager::onCreate() {
  ONLY_INSTANCE = this;
  sceneObject().keepAcrossLoads();
  engine::Engine::current().input().resetInputAxes();
}

void InputManager::onStart() {
  // The settings are handed over only here, so a field changed after start is not passed on.
  KivoInput::SetContinuousScanning(continuousScan);
  KivoInput::SetDeadzone(deadzoneType, deadzone);
  KivoInput::SetTriggerThreshold(triggerTreshold);
  // The first update follows the settings so that it already runs under them.
  KivoInput::UpdateControllers();
  engine::Engine::current().input().resetInputAxes();
  tv::kivo::console::api::KivoController::showCursor(false);
}

void InputManager::onUpdate() { KivoInput::UpdateControllers(); }

// The four events only leave a line in the log; no game state changes here.
void InputManager::KivoOnJoystickCalibration() { engine::Log::info("void KivoOnJoystickCalibration()"); }
void InputManager::KivoOnPause() { engine::Log::info("void KivoOnPause()"); }
void InputManager::KivoOnResume() { engine::Log::info("void KivoOnResume()"); }
void InputManager::KivoMenuAppearing() { engine::Log::info("void KivoMenuAppearing()"); }

namespace {
// The platform's player index, one below the game's. The lowest int has no
// number below it; it is no player either way, so it reads as index -1.
int platformPlayer(int player) { return player > INT_MIN ? player - 1 : -1; }
}  // namespace

float InputManager::axis(int player, int code) {
  return KivoSDK::KivoInput::GetAxis(platformPlayer(player), code);
}
bool InputManager::held(int player, int code) {
  return KivoSDK::KivoInput::GetButton(platformPlayer(player), code);
}
bool InputManager::down(int player, int code) {
  return KivoSDK::KivoInput::GetButtonDown(platformPlayer(player), code);
}
bool InputManager::up(int player, int code) {
  return KivoSDK::KivoInput::GetButtonUp(platformPlayer(player), code);
}

float InputManager::dpadAxis(int player, int negative, int positive) {
  // The D-pad is read as buttons, so there is nothing between -1, 0 and 1.
  if (held(player, negative)) return -1.0f;
  if (held(player, positive)) return 1.0f;
  return 0.0f;
}

float InputManager::Get_x_Axis_DPad(int player) {
  // One field serves all players: asking for player 2 overwrites player 1's answer, so callers
  // should use the returned value.
  x_Axis_DPad = dpadAxis(player, BUTTON_DPAD_LEFT, BUTTON_DPAD_RIGHT);
  return x_Axis_DPad;
}

float InputManager::Get_y_Axis_DPad(int player) {
  // Up is the negative end, as on Android's vertical stick axis.
  y_Axis_DPad = dpadAxis(player, BUTTON_DPAD_UP, BUTTON_DPAD_DOWN);
  return y_Axis_DPad;
}

void InputManager::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("continuousScan", continuousScan);
  writer.field("deadzoneType", static_cast<int>(deadzoneType));
  writer.field("deadzone", deadzone);
  writer.field("triggerTreshold", triggerTreshold);
  // These show the last query, not the pad's present state, since no frame step refreshes them.
  writer.field("x_Axis_DPad", x_Axis_DPad, engine::FieldAccess::ReadOnly);
  writer.field("y_Axis_DPad", y_Axis_DPad, engine::FieldAccess::ReadOnly);
}
