// Screen UI rectangles in pixels.
#include "engine/render/ui_geometry.h"

namespace engine::render {

UiBounds uiBounds(const UiRect& rect, glm::vec2 screenSize) {
  const glm::vec2 centre = rect.anchor * screenSize + rect.offset;
  const glm::vec2 half = 0.5f * rect.size;
  return {centre - half, centre + half};
}

}  // namespace engine::render
