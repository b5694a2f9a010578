// Pixel sizes of the screen modes.
#include "game/e_screen_resolution.h"

#include <array>

// Looks up the pixel size by the enumeration's value, so RES_720P, which is 3, gives 1280 by 720.
std::optional<glm::ivec2> screenSize(EScreenResolution resolution) {
  // Entries must stay in the enumeration's order.
  static constexpr std::array<glm::ivec2, 9> SIZES = {{
      {1920, 1080}, {1600, 900}, {1440, 810}, {1280, 720}, {1152, 648},
      {1024, 576}, {896, 504}, {768, 432}, {640, 360},
  }};
  const int index = static_cast<int>(resolution);
  if (index < 0 || index >= static_cast<int>(SIZES.size())) return std::nullopt;
  return SIZES[static_cast<size_t>(index)];
}
