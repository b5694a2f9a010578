// The game's states; the level manager moves the game scene through them.
#pragma once

#include <cstdint>

enum EGameState : int32_t {
  GS_LOGO = 0,
  GS_MENU = 1,
  GS_LOADING = 2,
  GS_INTRO = 3,
  GS_GAMEPLAY = 4,
  GS_PAUSE = 5,
  GS_OUTRO = 6,
  GS_DEBUG = 7,
  GS_ATTRACT_MODE = 8,
};
