// Feeds real devices into the native input library as the console's own
// controllers: game controllers seen by the window take devices 0 … 3 in the
// order they arrive, and the desktop keyboard (KeyboardController) stands in
// for the controller of device 0 while no game controller holds it. Devices carry their names into the library. Once the game asks for the
// engine's default input, buttons, axes and keys are no longer fed; the
// desktop mouse feeds the mouse words only when the game asks for it.
#pragma once

#include <array>

#include "console/host/keyboard_controller.h"
#include "engine/render/window_host.h"

namespace console::host {

class ConsoleControllers {
 public:
  static constexpr int Devices = 4;

  // One game-controller event from the window host.
  void onControllerEvent(const engine::render::ControllerEvent& event);
  // Reads the keyboard as the engine input holds it now; call before each
  // frame of dt seconds, windowed or headless alike.
  void feedKeyboard(const engine::EngineInput& input, double dt);
  // Reads the mouse as the engine input holds it now; call before each frame.
  void feedMouse(const engine::EngineInput& input);

 private:
  int deviceFor(int controller) const;
  std::array<int, Devices> controllerOfDevice_{-1, -1, -1, -1};
  KeyboardController keyboard_;
  float wheel_ = 0.0f;
};

}  // namespace console::host
