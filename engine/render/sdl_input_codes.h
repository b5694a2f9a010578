// SDL's keys and mouse buttons as the engine's key codes.
#pragma once

#include <cstdint>

#include <SDL2/SDL_keycode.h>

namespace engine::render {

// Printable keys by their character (letters lower case), Return 13, Escape
// 27, Space 32, arrows, modifiers, function and keypad keys; KeyCode::None for
// keys the engine has no code for.
int engineKeyCode(SDL_Keycode key);

// Left, right, middle, then the extra buttons, as 0, 1, 2, 3, 4 (added to
// KeyCode::Mouse0); -1 for others.
int engineMouseButton(uint8_t sdlButton);

}  // namespace engine::render
