// The renderer-free text estimate.
#include "engine/gui_text_measure.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec2 EstimatedTextMeasure::size(std::string_view text, int fontSize) {
  int lines = 1, characters = 0, widest = 0;
  for (const char byte : text) {
    if (byte == '\n') {
      ++lines;
      characters = 0;
    } else if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {  // one per code point
      widest = std::max(widest, ++characters);
    }
  }
  const float size = static_cast<float>(fontSize);
  // At font size 16, three characters give 26.4, rounded up to 27, by 20. The line height is
  // rounded before it is multiplied, and empty text still counts as one line.
  return {std::ceil(0.55f * size * static_cast<float>(widest)), std::ceil(1.25f * size) * static_cast<float>(lines)};
}

}  // namespace engine
