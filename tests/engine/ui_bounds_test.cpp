// Screen UI rectangles in pixels: anchor, offset and size.
#include <gtest/gtest.h>

#include "engine/ui.h"

namespace {

TEST(UiBounds, AnchorOffsetAndSize) {
  struct Case {
    engine::UiRect rect;
    glm::vec2 min, max;
  };
  const Case cases[] = {
      {{{0, 0}, {40, 30}, {20, 20}}, {30, 20}, {50, 40}},
      {{{1, 1}, {-40, -30}, {20, 10}}, {270, 205}, {290, 215}},
      {{}, {80, 105}, {240, 135}},  // the default: centred, 160 × 30
      {{{0.5f, 0.0f}, {0, 0}, {320, 2}}, {0, -1}, {320, 1}},
  };
  for (const Case& c : cases) {
    const engine::UiBounds bounds = engine::uiBounds(c.rect, {320, 240});
    EXPECT_EQ(bounds.min, c.min);
    EXPECT_EQ(bounds.max, c.max);
  }
}

}  // namespace
