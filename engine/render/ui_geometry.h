// Where a screen UI rectangle lies in pixels: its anchor is a point of the
// screen (0 … 1, origin bottom left), its offset moves its centre from there.
#pragma once

#include <glm/vec2.hpp>

#include "engine/ui.h"

namespace engine::render {

struct UiBounds {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
};

UiBounds uiBounds(const UiRect& rect, glm::vec2 screenSize);

}  // namespace engine::render
