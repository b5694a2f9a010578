// The mapping from desktop devices to console controller codes.
#include "console/host/console_controllers.h"

#include <SDL2/SDL_gamecontroller.h>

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

// Start and Guide share the menu code. A button with no counterpart here, such as Back, gives -1,
// and onControllerEvent then drops the event.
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

// Zero is a real code here (left stick X), so the mark for an unmapped axis has to be negative and
// callers test for >= 0.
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

// Mouse words: button bits (left, right, middle, back, forward as the engine's
// mouse buttons 0 … 4), wheel position, x and y from the bottom left.
constexpr int MouseButtonsWord = 0, MouseWheelWord = 3, MouseXWord = 4, MouseYWord = 5, MouseButtons = 5;

}  // namespace

// A free device also holds -1, so the controller id asked for must not be negative: deviceFor(-1)
// would return the first free device instead of reporting that nothing was found.
int ConsoleControllers::deviceFor(int controller) const {
  for (int device = 0; device < Devices; ++device) {
    if (controllerOfDevice_[static_cast<size_t>(device)] == controller) return device;
  }
  return -1;
}

void ConsoleControllers::onControllerEvent(const engine::render::ControllerEvent& event) {
  using Kind = engine::render::ControllerEvent::Kind;
  if (event.kind == Kind::Added) {
    // A repeated Added event for a controller that already holds a device is ignored; otherwise
    // the same controller would take a second one.
    if (deviceFor(event.controller) >= 0) return;
    // The lowest free device is taken and the others keep their numbers: if the controller on
    // device 0 leaves while 1 and 2 are held, the next arrival becomes device 0, not 3.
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
  // Covers a controller that found all four devices taken. It stays unheard even after one is
  // freed, until another Added event arrives for it.
  if (device < 0) return;
  if (event.kind == Kind::Removed) {
    // Freeing device 0 also lets the keyboard stand in again, since feedKeyboard looks at this
    // entry each time it runs.
    controllerOfDevice_[static_cast<size_t>(device)] = -1;
    kivo_ndk_detach_device(device);
  } else if (ConsoleRequests::defaultInput()) {
    // Tested after Added and Removed, so devices still attach and detach while the engine reads
    // the input itself; only buttons and axes are dropped.
    return;
  } else if (event.kind == Kind::Button) {
    if (const int code = buttonCode(event.control); code >= 0) {
      // The event carries a button as a float; exactly 0.5 still counts as released.
      event.value > 0.5f ? kivo_ndk_key_down(device, code) : kivo_ndk_key_up(device, code);
    }
  } else if (const int axis = axisCode(event.control); axis >= 0) {
    kivo_ndk_set_axis(device, axis, event.value);
  }
}

void ConsoleControllers::feedKeyboard(const engine::EngineInput& input, double dt) {
  if (ConsoleRequests::defaultInput()) return;
  // The keyboard is fed even while a controller holds device 0; the last argument tells it whether
  // that device is free.
  keyboard_.feed(input, dt, controllerOfDevice_[0] < 0);
}

void ConsoleControllers::feedMouse(const engine::EngineInput& input) {
  if (!ConsoleRequests::genericAsKendroMouse()) return;
  int buttons = 0;
  // One bit for each held button: left (0) and middle (2) together give 1 + 4 = 5.
  for (int button = 0; button < MouseButtons; ++button) buttons |= input.mouseButton(button) ? 1 << button : 0;
  // The wheel word is a running position, not a step per frame. The sum is kept as a float because
  // the cast below drops the fraction: four scrolls of 0.25 move the word from 0 to 1, where
  // casting each alone would leave it at 0.
  wheel_ += input.mouseScrollDelta().y;
  kivo_ndk_set_mouse_word(MouseButtonsWord, buttons);
  kivo_ndk_set_mouse_word(MouseWheelWord, static_cast<int32_t>(wheel_));
  kivo_ndk_set_mouse_word(MouseXWord, static_cast<int32_t>(input.mousePosition().x));
  kivo_ndk_set_mouse_word(MouseYWord, static_cast<int32_t>(input.mousePosition().y));
}

}  // namespace console::host
