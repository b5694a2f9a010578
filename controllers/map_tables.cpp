// The per-model tables: the engine axes a slot's logical axes read, and how
// each logical button is answered (joystick button, key code, event or never).
#include <array>
#include <string>

#include "controllers/kivo_input.h"
#include "engine/engine.h"

namespace {

// Per logical axis LX … DY: the engine axis number, negated when the axis is
// inverted, 0 when the layout has no such axis.
using AxisRow = std::array<int, 8>;

AxisRow axisRow(KivoMapType type) {
  switch (type) {
    case KivoMapType::GameStick_CONSOLE: return AxisRow{1, -2, 3, -4, 0, 0, 5, -6};
    case KivoMapType::Kivo_CONSOLE:
    case KivoMapType::PS3_ANDROID:
    case KivoMapType::XBOX360_ANDROID_wireless: return AxisRow{1, -2, 3, -4, 5, 6, 0, 0};
    case KivoMapType::Generic_ANDROID: return AxisRow{1, -2, 4, -5, 6, 3, 0, 0};
    case KivoMapType::Broadcom_ANDROID: return AxisRow{1, -2, 4, -5, 3, 6, 0, 0};
    case KivoMapType::MogaPro_ANDROID: return AxisRow{1, -2, 3, 4, 8, 7, 5, 6};
    case KivoMapType::XBOX360_ANDROID:
    case KivoMapType::Unknown: return AxisRow{1, -2, 3, -4, 7, 8, 5, -6};
    // Desktop layouts and None read no axis. Keeping the previous type's names
    // would answer for the pad that left (after the probe, another joystick).
    default: return AxisRow{};
  }
}

// Per logical button P … SYSTEM: a joystick button number (0 … 19), an engine
// key code (20 and up), or one of these.
constexpr int Dash = -1;   // never held
constexpr int Event = -2;  // answered from the scanned axes
constexpr int Escape = 27;
constexpr int ButtonCount = 17;
using ButtonRow = std::array<int, ButtonCount>;

// clang-format off
//                                    P   M   H   W  LB  RB  L3  R3  LT     RT     DU     DD     DL     DR     START SELECT  SYSTEM
constexpr ButtonRow gameStickConsole{ 0,  3,  4,  1,  6,  7, 13, 14, Dash,  Dash,  Event, Event, Event, Event, 11,   Escape, Dash};
constexpr ButtonRow kivoConsole{      0,  1,  2,  3,  4,  5,  6,  7, Event, Event, 8,     9,     10,    11,    Dash, Dash,   Dash};
constexpr ButtonRow mogaPro{          0,  3,  4,  1,  6,  7, 13, 14, Event, Event, Event, Event, Event, Event, Dash, Dash,   Dash};
constexpr ButtonRow ps3Android{      14, 15, 12, 13, 10, 11,  1,  2, 8,     9,     4,     6,     7,     5,     3,    Escape, Dash};
constexpr ButtonRow xbox360Wireless{  0,  3,  4,  1,  6,  7, 13, 14, Event, Event, Dash,  Dash,  Dash,  Dash,  11,   Escape, Dash};
constexpr ButtonRow xbox360Android{   0,  3,  4,  1,  6,  7, 13, 14, Event, Event, Event, Event, Event, Event, 11,   Escape, Dash};
// clang-format on

// The wireless receiver's D-pad (DU, DD, DL, DR) when it is switched on.
constexpr std::array<int, 4> xbox360WirelessDpad{2, 3, 0, 1};

int buttonEntry(KivoMapType type, KivoButton button) {
  const auto column = static_cast<std::size_t>(button);
  if (column >= ButtonCount) return Dash;
  switch (type) {
    case KivoMapType::GameStick_CONSOLE: return gameStickConsole[column];
    case KivoMapType::Kivo_CONSOLE:
    case KivoMapType::Generic_ANDROID:
    case KivoMapType::Broadcom_ANDROID: return kivoConsole[column];
    case KivoMapType::MogaPro_ANDROID:
    case KivoMapType::Unknown: return mogaPro[column];
    case KivoMapType::PS3_ANDROID: return ps3Android[column];
    case KivoMapType::XBOX360_ANDROID_wireless:
      if (KivoInput::XBOX360W_ANDROID_DPAD && button >= KivoButton::DU && button <= KivoButton::DR) {
        return xbox360WirelessDpad[column - static_cast<std::size_t>(KivoButton::DU)];
      }
      return xbox360Wireless[column];
    case KivoMapType::XBOX360_ANDROID: return xbox360Android[column];
    default: return Dash;
  }
}

}  // namespace

void KivoInput::mapController(PlayerController& playerController) {
  playerController.resetControllerCache();
  const AxisRow row = axisRow(playerController.mapType);
  const std::string joystick = "Joy" + std::to_string(static_cast<int>(playerController.player)) + " Axis ";
  for (int axis = 0; axis < static_cast<int>(row.size()); ++axis) {
    const int number = row[axis];
    playerController.setAxis(static_cast<KivoAxis>(axis),
                             number == 0 ? std::string() : joystick + std::to_string(number < 0 ? -number : number),
                             number < 0);
  }
}

int KivoInput::GetKivoKeyCode(int buttonNum, KivoPlayer player) {
  if (buttonNum >= 20) return buttonNum;
  return 330 + 20 * static_cast<int>(player) + buttonNum;
}

bool KivoInput::GetButton(int buttonNum, ButtonAction action, KivoPlayer player) {
  const engine::EngineInput& input = engine::Engine::current().input();
  const int code = GetKivoKeyCode(buttonNum, player);
  switch (action) {
    case ButtonAction::DownFrame: return input.keyDown(code);
    case ButtonAction::UpFrame: return input.keyUp(code);
    default: return input.key(code);
  }
}

bool KivoInput::GetButton(KivoButton button, ButtonAction buttonAction, KivoPlayer player) {
  const Fields& f = fields();
  const int index = static_cast<int>(player) - 1;
  if (!f.controllerNames || index < 0 || index >= f.controllerCount) return false;
  const KivoMapType type = f.mapTypes[index];
  if (type == KivoMapType::None) return false;
  const int entry = buttonEntry(type, button);
  if (entry == Event) return GetCachedButtonEvent(button, buttonAction, index);
  if (entry == Dash) return false;
  return GetButton(entry, buttonAction, f.playerControllers[index]->player);
}
