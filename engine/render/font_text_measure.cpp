// Text extents from glyph advances and the font's line height.
#include "engine/render/font_text_measure.h"

#include <algorithm>

#include "engine/render/text_layout.h"

namespace engine::render {

// Sums glyph advances line by line in one pass and keeps the widest sum; the height is the number
// of lines times the line height.
glm::vec2 FontTextMeasure::size(std::string_view text, int fontSize) {
  // Empty text still measures one line high, and "a\n" two.
  int lines = 1, width = 0, widest = 0;
  for (const char32_t codepoint : decodeUtf8(text)) {
    if (codepoint == U'\n') {
      ++lines;
      width = 0;
    } else if (codepoint != U'\r') {
      width += atlas_->glyph(fontSize, codepoint).advance;
      widest = std::max(widest, width);
    }
  }
  return {static_cast<float>(widest), static_cast<float>(atlas_->metrics(fontSize).lineHeight * lines)};
}

}  // namespace engine::render
