// The mapping from desktop devices to console controller codes.
#include "console/host/console_controllers.h"

#include <SDL2/SDL_gamecontroller.h>

#include <utility>

#include "console/host/console_requests.h"
#include "console/ndk/kivo_ndk_feed.h"

namespace console::host {

namespace {

// Console controller codes: Android key codes and motion axes.
constexpr int ButtonP = 96, ButtonW = 97, ButtonM = 99, ButtonH = 100, ButtonL1 = 102, ButtonR1 = 103,
              ButtonL3 = 106, ButtonR3 = 107, DpadUp = 19, DpadDown = 20, DpadLeft = 21, DpadRight = 22,
              ButtonMenu = 82;
constexpr int AxisLeftX = 0, AxisLeftY = 1, AxisRightX = 11, AxisRightY = 14, AxisLeftTrigger = 17,
              AxisRightTrigger = 18;

int buttonCode(int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return ButtonP;
    case SDL_CONTROLLER_BUTTON_B: return ButtonW;
    case SDL_CONTROLLER_BUTTON_X: return ButtonM;
    case SDL_CONTROLLER_BUTTON_Y: return ButtonH;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return ButtonL1;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return ButtonR1;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return ButtonL3;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return ButtonR3;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return DpadRight;
    case SDL_CONTROLLER_BUTTON_START:
    case SDL_CONTROLLER_BUTTON_GUIDE: return ButtonMenu;
    default: return -1;
  }
}

int axisCode(int sdlAxis) {
  switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return AxisLeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return AxisLeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return AxisRightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return AxisRightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return AxisLeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return AxisRightTrigger;
    default: return -1;
  }
}

constexpr const char* KeyboardDeviceName = "Keyboard";

// Mouse words: button bits (left, right, middle, back, forward as the engine's
// mouse buttons 0 … 4), wheel position, x and y from the bottom left.
constexpr int MouseButtonsWord = 0, MouseWheelWord = 3, MouseXWord = 4, MouseYWord = 5, MouseButtons = 5;

// Desktop keys standing in for console buttons.
constexpr std::pair<int, int> KeyButtons[] = {
    {' ', ButtonP}, {engine::KeyCode::Return, ButtonP}, {'m', ButtonM}, {'h', ButtonH}, {'x', ButtonW},
    {'q', ButtonL1}, {'e', ButtonR1}, {engine::KeyCode::Escape, ButtonMenu},
};

// Android key codes of the letters, digits and a few others, for the console keyboard.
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

}  // namespace

int ConsoleControllers::deviceFor(int controller) const {
  for (int device = 0; device < Devices; ++device) {
    if (controllerOfDevice_[static_cast<size_t>(device)] == controller) return device;
  }
  return -1;
}

void ConsoleControllers::onControllerEvent(const engine::render::ControllerEvent& event) {
  using Kind = engine::render::ControllerEvent::Kind;
  if (event.kind == Kind::Added) {
    if (deviceFor(event.controller) >= 0) return;
    for (int device = 0; device < Devices; ++device) {
      if (controllerOfDevice_[static_cast<size_t>(device)] < 0) {
        controllerOfDevice_[static_cast<size_t>(device)] = event.controller;
        kivo_ndk_attach_named_device(device, event.name.c_str());
        return;
      }
    }
    return;  // the console takes four controllers
  }
  const int device = deviceFor(event.controller);
  if (device < 0) return;
  if (event.kind == Kind::Removed) {
    controllerOfDevice_[static_cast<size_t>(device)] = -1;
    kivo_ndk_detach_device(device);
  } else if (ConsoleRequests::defaultInput()) {
    return;
  } else if (event.kind == Kind::Button) {
    if (const int code = buttonCode(event.control); code >= 0) {
      event.value > 0.5f ? kivo_ndk_key_down(device, code) : kivo_ndk_key_up(device, code);
    }
  } else if (const int axis = axisCode(event.control); axis >= 0) {
    kivo_ndk_set_axis(device, axis, event.value);
  }
}

void ConsoleControllers::feedKeyboard(const engine::EngineInput& input) {
  if (ConsoleRequests::defaultInput()) return;
  auto changed = [&](int key) {
    const bool held = input.key(key);
    bool& fed = keysHeld_[key];
    if (held == fed) return 0;
    fed = held;
    return held ? 1 : -1;
  };
  auto useKeyboardDevice = [&] {
    if (keyboardDevice_ || controllerOfDevice_[0] >= 0) return;
    keyboardDevice_ = true;
    kivo_ndk_attach_named_device(0, KeyboardDeviceName);
  };
  // The console keyboard.
  for (int key = 0; key < 512; ++key) {
    const int android = androidKeyCode(key);
    if (android < 0) continue;
    const int change = changed(key);
    if (change > 0) kivo_ndk_keyboard_key_down(android);
    if (change < 0) kivo_ndk_keyboard_key_up(android);
  }
  // The keyboard as controller 0: a button is held while any of its keys is
  // (Space and Return are both P).
  for (const auto& [key, button] : KeyButtons) {
    bool held = false;
    for (const auto& [otherKey, otherButton] : KeyButtons) held = held || (otherButton == button && input.key(otherKey));
    if (held) useKeyboardDevice();
    if (!keyboardDevice_) continue;
    held ? kivo_ndk_key_down(0, button) : kivo_ndk_key_up(0, button);
  }
  // Arrows or WASD: the left stick, full deflection while held.
  const float x = (input.key(engine::KeyCode::RightArrow) || input.key('d') ? 1.0f : 0.0f) -
                  (input.key(engine::KeyCode::LeftArrow) || input.key('a') ? 1.0f : 0.0f);
  const float y = (input.key(engine::KeyCode::DownArrow) || input.key('s') ? 1.0f : 0.0f) -
                  (input.key(engine::KeyCode::UpArrow) || input.key('w') ? 1.0f : 0.0f);
  if (x != 0.0f || y != 0.0f) useKeyboardDevice();
  if (keyboardDevice_ && (x != keyboardStick_[0] || y != keyboardStick_[1])) {
    keyboardStick_ = {x, y};
    kivo_ndk_set_axis(0, AxisLeftX, x);
    kivo_ndk_set_axis(0, AxisLeftY, y);
  }
}

void ConsoleControllers::feedMouse(const engine::EngineInput& input) {
  if (!ConsoleRequests::genericAsKendroMouse()) return;
  int buttons = 0;
  for (int button = 0; button < MouseButtons; ++button) buttons |= input.mouseButton(button) ? 1 << button : 0;
  wheel_ += input.mouseScrollDelta().y;
  kivo_ndk_set_mouse_word(MouseButtonsWord, buttons);
  kivo_ndk_set_mouse_word(MouseWheelWord, static_cast<int32_t>(wheel_));
  kivo_ndk_set_mouse_word(MouseXWord, static_cast<int32_t>(input.mousePosition().x));
  kivo_ndk_set_mouse_word(MouseYWord, static_cast<int32_t>(input.mousePosition().y));
}

}  // namespace console::host
