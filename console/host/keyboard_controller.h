// The desktop keyboard as the console's controller of device 0 and as the
// console keyboard. Owns the key table (also what help texts list), the eased
// keyboard stick, the roll keys, and the rule that a tap shorter than a frame
// still reaches the native library as a press and a release.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/engine_input.h"

namespace console::host {

// One line of the controls a player reads: the keys and what they do.
struct KeyboardControl {
  std::string_view keys;
  std::string_view action;
};
const std::vector<KeyboardControl>& keyboardControls();

class KeyboardController {
 public:
  // Left stick units per second: from centre to full deflection in 1/16 s,
  // and across in 1/8 s, inside the aircraft's flick window for a roll.
  static constexpr float StickSpeed = 16.0f;

  // Feeds what the keys did since the last call, before a frame of dt
  // seconds. `deviceFree`: no game controller holds device 0, so the keyboard
  // may attach it as its own controller.
  void feed(const engine::EngineInput& input, double dt, bool deviceFree);

  // The stick the keyboard holds now (x, y), as fed to the library.
  std::array<float, 2> stick() const { return stick_; }

 private:
  struct Fed {
    bool held = false;
  };
  // Feeds the transitions of one console control made of `held` and `tapped`.
  template <class Down, class Up>
  static void follow(Fed& fed, bool held, bool tapped, Down down, Up up);
  void feedStick(const engine::EngineInput& input, double dt);

  std::array<Fed, 512> consoleKeyboard_{};  // by engine key code
  std::vector<Fed> buttons_;                // by line of the button table
  std::array<Fed, 2> rollKeys_{};
  bool attached_ = false;
  std::array<float, 2> stick_{0.0f, 0.0f};
  // A roll in flight: the stick is thrown to `rollFrom` for one frame, then to
  // the other side.
  int rollFrames_ = 0;
  float rollFrom_ = 0.0f;
};

}  // namespace console::host
