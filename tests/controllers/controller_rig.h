// Test rig for the mapping framework: a running engine whose joysticks are fed
// by hand and stepped one frame at a time the way the game drives KivoInput.
#pragma once

#include <string>
#include <vector>

#include "controllers/kivo_input.h"
#include "engine/engine.h"

// Reaches the settings that no operation changes.
struct KivoInputTestAccess {
  static void expectKivoBluetoothPads() { KivoInput::fields().BT_HID_Device = KivoInput::AndroidBluetoothDevice::Kivo; }
  // The settings live for the process; a case that wants the defaults (and the
  // platform of the current engine) starts from a fresh set.
  static void restoreDefaults() { KivoInput::fields() = KivoInput::Fields(); }
};

class ControllerRig {
 public:
  // The platform must be set before the framework's first use, which reads it.
  explicit ControllerRig(engine::RuntimePlatform platform = engine::RuntimePlatform::Android) {
    engine.screen().setPlatform(platform);
  }

  void attach(std::vector<std::string> names) { engine.input().setJoystickNames(std::move(names)); }
  // The engine latches input and advances game time, then the game updates the framework.
  void frame(double dt = 1.0 / 60.0) {
    engine.step(dt);
    KivoInput::UpdateControllers();
  }
  void axis(int joystick, int axis, float value) { engine.input().setJoystickAxis(joystick, axis, value); }
  void button(int joystick, int button, bool pressed) {
    engine.input().setKey(engine::KeyCode::joystickButton(joystick, button), pressed);
  }
  void key(int code, bool pressed) { engine.input().setKey(code, pressed); }

  engine::Engine engine;
};

inline KivoPlayer player(int number) { return static_cast<KivoPlayer>(number); }
