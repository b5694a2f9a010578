// The engine's key codes for the keys beyond the character range follow the
// classic desktop numbering (arrows 273 …, F1 282 …, shift 304 …).
#include "engine/render/sdl_input_codes.h"

#include <SDL2/SDL_mouse.h>

#include "engine/engine_input.h"

namespace engine::render {

namespace {
// Translates SDL's key symbols and mouse buttons into engine numbers, without any state. Keys go
// through range checks first, where both numberings run in step and an offset is enough, and then
// through a switch for the rest. What neither step knows becomes KeyCode::None, or -1 for a mouse
// button, which callers must test before using the result.
constexpr int Delete = 127;
constexpr int Keypad0 = 256;
constexpr int KeypadPeriod = 266, KeypadDivide = 267, KeypadMultiply = 268, KeypadMinus = 269, KeypadPlus = 270,
              KeypadEnter = 271, KeypadEquals = 272;
constexpr int Insert = 277, Home = 278, End = 279, PageUp = 280, PageDown = 281;
}  // namespace

int engineKeyCode(SDL_Keycode key) {
  // SDL's codes of the character keys are their characters already.
  if (key > 0 && key < 127) return key;
  if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode::F1 + (key - SDLK_F1);
  // SDL's codes for F13 to F15 do not follow on from F12, so they need their own range; F13
  // becomes F1 + 12.
  if (key >= SDLK_F13 && key <= SDLK_F15) return KeyCode::F1 + 12 + (key - SDLK_F13);
  // SDL places keypad 0 after keypad 9, while the engine puts it first, so 0 is left to the
  // switch. Keypad 7 gives 256 + 1 + 6 = 263.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return Keypad0 + 1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_DELETE: return Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_INSERT: return Insert;
    case SDLK_HOME: return Home;
    case SDLK_END: return End;
    case SDLK_PAGEUP: return PageUp;
    case SDLK_PAGEDOWN: return PageDown;
    case SDLK_KP_0: return Keypad0;
    case SDLK_KP_PERIOD: return KeypadPeriod;
    case SDLK_KP_DIVIDE: return KeypadDivide;
    case SDLK_KP_MULTIPLY: return KeypadMultiply;
    case SDLK_KP_MINUS: return KeypadMinus;
    case SDLK_KP_PLUS: return KeypadPlus;
    case SDLK_KP_ENTER: return KeypadEnter;
    case SDLK_KP_EQUALS: return KeypadEquals;
    default: return KeyCode::None;
  }
}

int engineMouseButton(uint8_t sdlButton) {
  switch (sdlButton) {
    // SDL counts left, middle, right as 1, 2, 3, so middle and right change places here.
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
  }
}

}  // namespace engine::render
