// The screen modes the game manager can apply, and the pixel size of each.
#pragma once

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

enum EScreenResolution : int32_t {
  RES_1080P = 0,
  RES_900P = 1,
  RES_810P = 2,
  RES_720P = 3,
  RES_648P = 4,
  RES_576P = 5,
  RES_504P = 6,
  RES_432P = 7,
  RES_360P = 8,
};

// Width and height in pixels; none for a value outside the enumeration.
std::optional<glm::ivec2> screenSize(EScreenResolution resolution);
