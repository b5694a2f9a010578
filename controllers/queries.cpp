// The per-player queries: logical axes, buttons with their frame events,
// sticks and D-pad after the dead zone, triggers after the threshold.
#include <algorithm>
#include <initializer_list>

#include <glm/common.hpp>

#include "controllers/kivo_input.h"
#include "engine/engine.h"

namespace {

// Turns a player's mapped axes and buttons into the values callers use. GetJoystick and GetTrigger
// read through GetAxis and then apply the shared dead zone or threshold; GetAxis itself applies
// neither. Axes and buttons stand in for each other: GetAxis asks GetButton where a pad has only
// buttons, and GetButton comes back through GetCachedButtonEvent where a pad has only axes. Press
// and release events of the latter kind are those of the last scanController run. An axis of a
// player without a slot reads 0.
bool isAnyOf(KivoMapType type, std::initializer_list<KivoMapType> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

float KivoInput::GetAxis(KivoAxis axis, KivoPlayer player) {
  PlayerController* slot = connectedSlot(player);
  if (slot == nullptr) return 0.0f;
  // Button lookups choose their row by this same entry, while the axis names were built from the
  // slot's own mapType. A change of layout has to reach both, or one pad's axes would mix with
  // another's buttons.
  const KivoMapType type = fields().mapTypes[static_cast<int>(player) - 1];
  const bool mapped = slot->hasAxis(axis);

  switch (axis) {
    case KivoAxis::LX:
    case KivoAxis::LY:
    case KivoAxis::RX:
    case KivoAxis::RY: return slot->readAxis(axis);
    case KivoAxis::LT:
    case KivoAxis::RT:
      if (mapped) return slot->rangeMapTriggerAxis(slot->readAxis(axis), axis);
      // Pads whose triggers are buttons only.
      if (isAnyOf(type, {KivoMapType::PS3_ANDROID, KivoMapType::MotionInJoy_WIN, KivoMapType::PS3_OSX})) {
        // The types listed here must not answer LT and RT as Event in the button tables: GetButton
        // would then call GetAxis again without end. The D-pad list below has the same condition.
        return GetButton(axis == KivoAxis::LT ? KivoButton::LT : KivoButton::RT, player) ? 1.0f : 0.0f;
      }
      return 0.0f;
    case KivoAxis::DX:
    case KivoAxis::DY: {
      if (mapped) return slot->readAxis(axis);
      // Pads whose D-pad is four buttons; the negative direction wins a tie.
      if (!isAnyOf(type, {KivoMapType::Kivo_CONSOLE, KivoMapType::Generic_ANDROID, KivoMapType::Broadcom_ANDROID,
                          KivoMapType::PS3_ANDROID, KivoMapType::XBOX360_ANDROID_wireless})) {
        return 0.0f;
      }
      const bool horizontal = axis == KivoAxis::DX;
      // DL and DD are asked first, so with DL and DR both held DX is -1, not 0.
      if (GetButton(horizontal ? KivoButton::DL : KivoButton::DD, player)) return -1.0f;
      return GetButton(horizontal ? KivoButton::DR : KivoButton::DU, player) ? 1.0f : 0.0f;
    }
  }
  return 0.0f;
}

bool KivoInput::GetButton(KivoButton button, KivoPlayer player) {
  return GetButton(button, ButtonAction::Pressed, player);
}

// Buttons with a joystick or key code ask the engine for the edge; those answered from axes use
// the flags of the last scan.
bool KivoInput::GetButtonDown(KivoButton button, KivoPlayer player) {
  return GetButton(button, ButtonAction::DownFrame, player);
}

bool KivoInput::GetButtonUp(KivoButton button, KivoPlayer player) {
  return GetButton(button, ButtonAction::UpFrame, player);
}

bool KivoInput::GetCachedButtonEvent(KivoButton button, ButtonAction buttonAction, int playerIndex) {
  const auto flags = PlayerController::eventFields(button);
  if (flags.downState == nullptr) return false;
  // The index must be that of a filled slot, as the optional is dereferenced directly.
  const PlayerController& slot = *fields().playerControllers[playerIndex];
  if (buttonAction == ButtonAction::UpFrame) return slot.*flags.upEvent;
  if (buttonAction == ButtonAction::DownFrame) return slot.*flags.downEvent;

  // From here on the button is read live from the axes, not from downState. scanController relies
  // on this, since it compares the answer with downState to find an edge.
  const auto player = static_cast<KivoPlayer>(playerIndex + 1);
  switch (button) {
    // The comparison is strict: at a threshold of 0.1, a pull of exactly 0.1 is not held. The
    // D-pad directions need only the sign, with up and right positive.
    case KivoButton::LT: return GetAxis(KivoAxis::LT, player) > fields().triggerThreshold;
    case KivoButton::RT: return GetAxis(KivoAxis::RT, player) > fields().triggerThreshold;
    case KivoButton::DU: return GetAxis(KivoAxis::DY, player) > 0.0f;
    case KivoButton::DD: return GetAxis(KivoAxis::DY, player) < 0.0f;
    case KivoButton::DL: return GetAxis(KivoAxis::DX, player) < 0.0f;
    case KivoButton::DR: return GetAxis(KivoAxis::DX, player) > 0.0f;
    default: return false;
  }
}

glm::vec2 KivoInput::GetJoystick(KivoJoystick joystick, KivoPlayer player) {
  KivoAxis xAxis, yAxis;
  switch (joystick) {
    case KivoJoystick::LeftStick: xAxis = KivoAxis::LX, yAxis = KivoAxis::LY; break;
    case KivoJoystick::RightStick: xAxis = KivoAxis::RX, yAxis = KivoAxis::RY; break;
    case KivoJoystick::DPad: xAxis = KivoAxis::DX, yAxis = KivoAxis::DY; break;
    default: return {0.0f, 0.0f};
  }
  const float x = GetAxis(xAxis, player);
  const float y = GetAxis(yAxis, player);
  const float radius = fields().deadzoneRadius;
  switch (fields().deadzoneType) {
    case DeadzoneType::AxialClip: return CheckDeadzoneAxial(x, y, radius);
    case DeadzoneType::CircularClip: return CheckDeadzoneCircular(x, y, radius);
    case DeadzoneType::CircularMap: {
      // The clamp works on each component by itself, so (1.2, -0.4) becomes (1, -0.4).
      const glm::vec2 mapped = CheckDeadzoneRescaled(x, y, radius);
      // A diagonal D-pad would otherwise come out longer than a full press.
      if (joystick == KivoJoystick::DPad) return glm::clamp(mapped, -1.0f, 1.0f);
      return mapped;
    }
  }
  return {0.0f, 0.0f};
}

float KivoInput::GetJoystickAngle(KivoJoystick joystick, KivoPlayer player) {
  return CalculateJoystickAngle(GetJoystick(joystick, player));
}

float KivoInput::GetTrigger(KivoTrigger trigger, KivoPlayer player) {
  float value = 0.0f;
  if (trigger == KivoTrigger::Left) value = GetAxis(KivoAxis::LT, player);
  if (trigger == KivoTrigger::Right) value = GetAxis(KivoAxis::RT, player);
  const float threshold = fields().triggerThreshold;
  // Also ends the query for a trigger value outside the enumeration, whose 0 lies below any
  // positive threshold.
  if (value < threshold) return 0.0f;
  switch (fields().deadzoneType) {
    case DeadzoneType::AxialClip:
    case DeadzoneType::CircularClip: return value;
    // Stretches the range above the threshold to start at 0: with 0.1, a pull of 0.55 gives 0.45 /
    // 0.9 = 0.5 and a full pull stays 1. The clip rules return 0.55 as it is and so jump from 0 to
    // 0.1 at the threshold.
    case DeadzoneType::CircularMap: return (value - threshold) / (1.0f - threshold);
  }
  return 0.0f;
}
