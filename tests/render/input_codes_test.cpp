// SDL keys and buttons as engine key codes, and joystick slots as devices come and go.
#include <gtest/gtest.h>

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>

#include "engine/engine_input.h"
#include "engine/render/joystick_slots.h"
#include "engine/render/sdl_input_codes.h"

namespace {

using engine::render::engineKeyCode;

// Pins down the tables that turn SDL's keys and mouse buttons into the engine's numbers, and the
// bookkeeping that gives joysticks their slots. The key and button checks are plain lookups
// without state; the slot test is one sequence in which each step depends on the adds and removes
// before it.
TEST(SdlKeys, CharactersNamedKeysAndUnknownOnes) {
  const std::pair<SDL_Keycode, int> cases[] = {
      {SDLK_a, 'a'},           {SDLK_z, 'z'},           {SDLK_0, '0'},
      {SDLK_9, '9'},           {SDLK_RETURN, 13},       {SDLK_ESCAPE, 27},
      {SDLK_SPACE, 32},        {SDLK_BACKSPACE, 8},     {SDLK_TAB, 9},
      {SDLK_COMMA, ','},       {SDLK_DELETE, 127},      {SDLK_UP, engine::KeyCode::UpArrow},
      {SDLK_DOWN, engine::KeyCode::DownArrow},          {SDLK_RIGHT, engine::KeyCode::RightArrow},
      {SDLK_LEFT, engine::KeyCode::LeftArrow},          {SDLK_LSHIFT, engine::KeyCode::LeftShift},
      {SDLK_RSHIFT, 303},      {SDLK_LCTRL, 306},       {SDLK_F1, 282},
      {SDLK_F12, 293},         {SDLK_F15, 296},         {SDLK_KP_0, 256},
      {SDLK_KP_5, 261},        {SDLK_KP_ENTER, 271},    {SDLK_PAGEDOWN, 281},
      {SDLK_CAPSLOCK, engine::KeyCode::None},           {SDLK_AUDIOPLAY, engine::KeyCode::None},
  };
  // The key's SDL name is printed on failure, as the numbers alone don't tell which row broke.
  for (const auto& [key, code] : cases) EXPECT_EQ(engineKeyCode(key), code) << SDL_GetKeyName(key);
}

TEST(SdlMouseButtons, LeftRightMiddleThenExtras) {
  EXPECT_EQ(engine::render::engineMouseButton(SDL_BUTTON_LEFT), 0);
  // SDL numbers the middle button 2 and the right one 3, so these two swap places rather than just
  // shifting down by one.
  EXPECT_EQ(engine::render::engineMouseButton(SDL_BUTTON_RIGHT), 1);
  EXPECT_EQ(engine::render::engineMouseButton(SDL_BUTTON_MIDDLE), 2);
  EXPECT_EQ(engine::render::engineMouseButton(SDL_BUTTON_X1), 3);
  EXPECT_EQ(engine::render::engineMouseButton(SDL_BUTTON_X2), 4);
  // A button with no engine number gives -1, which no real button uses.
  EXPECT_EQ(engine::render::engineMouseButton(9), -1);
}

TEST(JoystickSlots, ANewDeviceTakesTheFirstEmptySlot) {
  engine::render::JoystickSlots slots;
  EXPECT_EQ(slots.add(10, "Pad A"), 0);
  EXPECT_EQ(slots.add(11, "Pad B"), 1);
  EXPECT_EQ(slots.add(10, "Pad A"), 0);  // already there
  EXPECT_EQ(slots.remove(10), 0);
  // Removal keeps the place in the list, so Pad B stays at slot 1 instead of moving down.
  EXPECT_EQ(slots.names(), (std::vector<std::string>{"", "Pad B"}));
  EXPECT_EQ(slots.slotOf(10), std::nullopt);
  EXPECT_EQ(slots.remove(10), std::nullopt);

  // Slot 0 was freed above and is taken again first; with no gap left, the next device extends the
  // list to slot 2.
  EXPECT_EQ(slots.add(12, "Pad C"), 0);
  EXPECT_EQ(slots.add(13, "Pad D"), 2);
  EXPECT_EQ(slots.names(), (std::vector<std::string>{"Pad C", "Pad B", "Pad D"}));
  EXPECT_EQ(slots.slotOf(11), 1);
}

}  // namespace
