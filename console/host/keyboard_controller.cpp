// The keyboard's table of console controls and its feeding into the native
// input library.
#include "console/host/keyboard_controller.h"

#include <algorithm>
#include <initializer_list>

#include "console/ndk/kivo_ndk_feed.h"

namespace console::host {

namespace {

using engine::KeyCode::Escape;
using engine::KeyCode::Return;

constexpr int Device = 0;
constexpr int AxisLeftX = 0, AxisLeftY = 1;

// Console buttons (Android key codes) and the keys that stand in for them.
struct ButtonKeys {
  int button;
  std::initializer_list<int> keys;
};
const ButtonKeys Buttons[] = {
    {96, {'p', ' ', Return}},  // P
    {99, {'m'}},               // M
    {100, {'h'}},              // H
    {97, {'w'}},               // W
    {102, {'q'}},              // L1
    {103, {'e'}},              // R1
    {106, {'f'}},              // L3
    {107, {'g'}},              // R3
    {82, {Escape}},            // menu
};
constexpr int RollLeftKey = 'z', RollRightKey = 'c';

// Android key codes of the letters, digits and a few others, for the console
// keyboard. The arrows' codes are also the D-pad's, which the library answers
// for device 0 together with its keyboard.
int androidKeyCode(int engineKey) {
  if (engineKey >= 'a' && engineKey <= 'z') return 29 + (engineKey - 'a');
  if (engineKey >= '0' && engineKey <= '9') return 7 + (engineKey - '0');
  switch (engineKey) {
    case engine::KeyCode::Space: return 62;
    case engine::KeyCode::Return: return 66;
    case engine::KeyCode::Backspace: return 67;
    case engine::KeyCode::Tab: return 61;
    case engine::KeyCode::Escape: return 111;
    case engine::KeyCode::UpArrow: return 19;
    case engine::KeyCode::DownArrow: return 20;
    case engine::KeyCode::LeftArrow: return 21;
    case engine::KeyCode::RightArrow: return 22;
    default: return -1;
  }
}

bool altHeld(const engine::EngineInput& input) {
  return input.key(engine::KeyCode::LeftAlt) || input.key(engine::KeyCode::RightAlt);
}

// Alt+Return belongs to the window (full screen), not to the console.
bool held(const engine::EngineInput& input, int key) {
  return input.key(key) && !(key == Return && altHeld(input));
}
bool tapped(const engine::EngineInput& input, int key) {
  return input.keyDownPending(key) && !(key == Return && altHeld(input));
}

float towards(float value, float target, float step) {
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

const std::vector<KeyboardControl>& keyboardControls() {
  static const std::vector<KeyboardControl> controls{
      {"Arrow keys", "steer (the left stick); the D-pad in menus"},
      {"Space, Return or P", "P: start, fire a missile at each locked enemy, choose"},
      {"Z / C", "evade roll to the left / right (or flick the stick fully across)"},
      {"M, H, W", "the M, H and W buttons (each also starts the game)"},
      {"Q / E", "left / right shoulder"},
      {"F / G", "left / right stick click"},
      {"Escape", "menu button: pause (Resume, Back to title, Quit)"},
      {"F1", "the inspector: the scene's objects and their published state"},
      {"F2", "the last lines of the log on screen"},
      {"F8", "mute or unmute"},
      {"F11 or Alt+Return", "full screen on or off"},
      {"Ctrl+Q", "quit"},
  };
  return controls;
}

template <class Down, class Up>
void KeyboardController::follow(Fed& fed, bool held, bool tapped, Down down, Up up) {
  if (held && !fed.held) {
    down();
  } else if (!held && fed.held) {
    up();
  } else if (tapped) {
    // Down and up again (or up and down again) since the last frame: the
    // library keeps both transitions until its next clearing.
    if (held) {
      up();
      down();
    } else {
      down();
      up();
    }
  }
  fed.held = held;
}

void KeyboardController::feed(const engine::EngineInput& input, double dt, bool deviceFree) {
  for (int key = 0; key < static_cast<int>(consoleKeyboard_.size()); ++key) {
    const int android = androidKeyCode(key);
    if (android < 0) continue;
    follow(
        consoleKeyboard_[static_cast<size_t>(key)], held(input, key), tapped(input, key),
        [android] { kivo_ndk_keyboard_key_down(android); }, [android] { kivo_ndk_keyboard_key_up(android); });
  }

  // The keyboard takes device 0 as its controller once it is used for one.
  auto anyKey = [&](const std::initializer_list<int>& keys, auto state) {
    return std::any_of(keys.begin(), keys.end(), [&](int key) { return state(input, key); });
  };
  if (!attached_ && deviceFree) {
    bool used = false;
    for (const ButtonKeys& each : Buttons) used = used || anyKey(each.keys, held) || anyKey(each.keys, tapped);
    used = used || anyKey({engine::KeyCode::LeftArrow, engine::KeyCode::RightArrow, engine::KeyCode::UpArrow,
                           engine::KeyCode::DownArrow, RollLeftKey, RollRightKey},
                          [](const engine::EngineInput& in, int key) { return in.key(key) || in.keyDownPending(key); });
    if (used) {
      attached_ = true;
      kivo_ndk_attach_named_device(Device, "Keyboard");
    }
  }
  if (!attached_) return;
  buttons_.resize(std::size(Buttons));
  for (size_t i = 0; i < std::size(Buttons); ++i) {
    const int button = Buttons[i].button;
    follow(
        buttons_[i], anyKey(Buttons[i].keys, held), anyKey(Buttons[i].keys, tapped),
        [button] { kivo_ndk_key_down(Device, button); }, [button] { kivo_ndk_key_up(Device, button); });
  }
  feedStick(input, dt);
}

void KeyboardController::feedStick(const engine::EngineInput& input, double dt) {
  const std::array<float, 2> previous = stick_;
  // A roll is a flick of the stick from full deflection on one side to the
  // other, which is what the aircraft watches for.
  auto startRoll = [&](Fed& fed, int key, float from) {
    const bool down = input.key(key) && !fed.held;
    if ((down || input.keyDownPending(key)) && rollFrames_ == 0) {
      rollFrames_ = 2;
      rollFrom_ = from;
    }
    fed.held = input.key(key);
  };
  startRoll(rollKeys_[0], RollLeftKey, 1.0f);
  startRoll(rollKeys_[1], RollRightKey, -1.0f);

  const float targetX = (input.key(engine::KeyCode::RightArrow) ? 1.0f : 0.0f) -
                        (input.key(engine::KeyCode::LeftArrow) ? 1.0f : 0.0f);
  const float targetY = (input.key(engine::KeyCode::DownArrow) ? 1.0f : 0.0f) -
                        (input.key(engine::KeyCode::UpArrow) ? 1.0f : 0.0f);
  const float step = StickSpeed * static_cast<float>(dt);
  if (rollFrames_ > 0) {
    stick_[0] = rollFrames_ == 2 ? rollFrom_ : -rollFrom_;
    --rollFrames_;
  } else {
    stick_[0] = towards(stick_[0], targetX, step);
  }
  stick_[1] = towards(stick_[1], targetY, step);
  if (stick_[0] != previous[0]) kivo_ndk_set_axis(Device, AxisLeftX, stick_[0]);
  if (stick_[1] != previous[1]) kivo_ndk_set_axis(Device, AxisLeftY, stick_[1]);
}

}  // namespace console::host
