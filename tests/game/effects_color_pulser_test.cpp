// The colour pulser on a screen UI image through real frames: the alpha
// follows sin(6 t) + 0.75 of the game's time, unclamped, and the colour stays.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/color_pulser.h"

namespace {

TEST(ColorPulserTest, AlphaFollowsTheGameTimeAndTheColourStays) {
  engine::Engine engine;
  engine::UiImage* image = nullptr;
  ColorPulser* pulser = nullptr;
  engine.addScene("Pulse", [&](engine::Engine& e) {
    engine::SceneObject& object = e.createObject("PressStart");
    image = &object.addComponent<engine::UiImage>();
    image->color = {0.2f, 0.4f, 0.6f, 1.0f};
    pulser = &object.addComponent<ColorPulser>();
  });
  engine.loadSceneNow(0);

  const double dt = 1.0 / 60.0;
  float lowest = 10.0f, highest = -10.0f;
  for (int frame = 1; frame <= 80; ++frame) {  // over one cycle of 2π/6 s
    engine.step(dt);
    const double t = engine.clock().time();
    EXPECT_NEAR(image->color.a, std::sin(6.0 * t) + 0.75, 1e-5) << "frame " << frame;
    EXPECT_EQ(image->color.r, 0.2f);
    EXPECT_EQ(image->color.g, 0.4f);
    EXPECT_EQ(image->color.b, 0.6f);
    lowest = std::min(lowest, image->color.a);
    highest = std::max(highest, image->color.a);
  }
  EXPECT_EQ(pulser->thisRenderer.get(), image);
  EXPECT_EQ(pulser->myTransform.get(), &image->sceneObject());
  // The stored alpha leaves 0 … 1 on both sides; the display clamps it.
  EXPECT_LT(lowest, -0.24f);
  EXPECT_GT(highest, 1.74f);
}

}  // namespace
