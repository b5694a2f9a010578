// Screen geometry: UI rectangles in pixels and the fit of a frame in a window.
#include <gtest/gtest.h>

#include "engine/render/frame_target.h"
#include "engine/render/ui_geometry.h"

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
    const engine::render::UiBounds bounds = engine::render::uiBounds(c.rect, {320, 240});
    EXPECT_EQ(bounds.min, c.min);
    EXPECT_EQ(bounds.max, c.max);
  }
}

TEST(Letterbox, TheFrameKeepsItsAspectCentredInTheWindow) {
  struct Case {
    glm::ivec2 frame, window;
    glm::ivec4 box;
  };
  const Case cases[] = {
      {{320, 240}, {640, 480}, {0, 0, 640, 480}},
      {{320, 240}, {800, 480}, {80, 0, 640, 480}},
      {{320, 240}, {640, 600}, {0, 60, 640, 480}},
      {{1280, 720}, {1280, 720}, {0, 0, 1280, 720}},
      {{1280, 720}, {0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::render::letterbox(c.frame, c.window), c.box);
}

}  // namespace
