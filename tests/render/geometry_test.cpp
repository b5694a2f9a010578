// Screen geometry: the fit of a frame in a window, and the safe area's
// smaller picture with points of the frame mapped back onto the screen.
#include <gtest/gtest.h>

#include "engine/render/frame_target.h"

namespace {

// Checks pure arithmetic on sizes and points, with no window or renderer. Boxes are written as x,
// y, width, height. The first test scales a frame by the smaller of the two window ratios and
// halves the spare room; the second does the same kind of centring by a fraction and then inverts
// it for points.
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

TEST(SafeArea, ThePictureShrinksCentredAndPointsMapBackOntoTheScreen) {
  const glm::ivec2 frame{200, 100};
  EXPECT_EQ(engine::render::safeAreaRect(frame, 1.0f), glm::ivec4(0, 0, 200, 100));
  EXPECT_EQ(engine::render::safeAreaRect(frame, 0.5f), glm::ivec4(50, 25, 100, 50));
  EXPECT_EQ(engine::render::safeAreaRect(frame, 0.9f), glm::ivec4(10, 5, 180, 90));
  EXPECT_EQ(engine::render::safeAreaRect(frame, 2.0f), glm::ivec4(0, 0, 200, 100));
  struct Case {
    glm::vec2 framePoint, screenPoint;
  };
  // A point maps as (point − picture corner) / fraction: (60, 30) less (50, 25) is (10, 5), and
  // halving undone gives (20, 10). Points outside the picture are not clamped and land off the
  // screen.
  for (const Case& c : {Case{{50, 25}, {0, 0}}, Case{{100, 50}, {100, 50}}, Case{{150, 75}, {200, 100}},
                        Case{{60, 30}, {20, 10}}, Case{{0, 0}, {-100, -50}}}) {
    EXPECT_EQ(engine::render::frameToScreen(c.framePoint, frame, 0.5f), c.screenPoint)
        << c.framePoint.x << "," << c.framePoint.y;
  }
  EXPECT_EQ(engine::render::frameToScreen({0, 0}, frame, 0.0f), glm::vec2(0.0f)) << "nothing is drawn";
}

}  // namespace
