// Placing a label's text in its screen rectangle: lines split at '\n', each
// aligned left, centred or right, the block of lines centred vertically.
// Text is not wrapped; what does not fit runs past the rectangle.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/font_atlas.h"
#include "engine/ui.h"

namespace engine::render {

struct GlyphQuad {
  glm::vec2 min{0.0f};  // screen pixels, origin bottom left
  glm::vec2 max{0.0f};
  glm::vec4 uvRect{0.0f};
};

// UTF-8 text; malformed bytes show as U+FFFD.
std::vector<GlyphQuad> layoutText(FontAtlas& atlas, std::string_view text, int pixelSize, TextAlignment alignment,
                                  glm::vec2 rectMin, glm::vec2 rectMax);

// The code points of UTF-8 text.
std::u32string decodeUtf8(std::string_view text);

}  // namespace engine::render
