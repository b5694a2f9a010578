// Screen geometry: the fit of a frame in a window.
#include <gtest/gtest.h>

#include "engine/render/frame_target.h"

namespace {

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
