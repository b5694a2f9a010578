// The immediate-mode GUI drawn by the GL renderer over the frame, read back:
// backgrounds tinted by the GUI colours, images, and text with the engine's
// font in the room the layout gave it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/gui.h"
#include "tests/render/headless_frame.h"

namespace render_test {
namespace {

class GuiCode : public engine::Component {
 public:
  std::function<void(engine::Gui&)> code;

 protected:
  void onGui() override { code(engine::Gui::current()); }
};

// Rows of the read-back frame count from the bottom, the GUI's from the top.
constexpr int FrameHeight = 240;  // the fixture's
int rowFromTop(float y) { return FrameHeight - 1 - static_cast<int>(y); }

TEST_F(HeadlessFrame, GuiDrawsOverTheSceneWithItsColoursImagesAndText) {
  addCamera("Main Camera", {0.0f, 0.0f, 1.0f, 1.0f});
  auto green = engine::plainTexture({0.0f, 1.0f, 0.0f, 1.0f});
  auto& gui = engine.createObject("Gui").addComponent<GuiCode>();
  gui.code = [&](engine::Gui& g) {
    g.backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
    g.button(engine::GuiRect{20, 20, 120, 40}, "");
    g.backgroundColor = glm::vec4(1.0f);
    g.drawTexture(engine::GuiRect{200, 20, 40, 40}, green);
    g.beginArea({0, 120, static_cast<float>(Width), 120});
    g.beginHorizontal();
    g.flexibleSpace();
    g.label("WWWWWW");
    g.flexibleSpace();
    g.endHorizontal();
    g.endArea();
  };

  const engine::Texture2D shot = frame();
  // The red-tinted button background, the green image, the blue scene around.
  EXPECT_TRUE(dominated(shot.pixel(80, rowFromTop(40)), Hue::Red)) << describe(shot.pixel(80, rowFromTop(40)));
  EXPECT_TRUE(dominated(shot.pixel(220, rowFromTop(40)), Hue::Green)) << describe(shot.pixel(220, rowFromTop(40)));
  EXPECT_TRUE(dominated(shot.pixel(170, rowFromTop(40)), Hue::Blue)) << describe(shot.pixel(170, rowFromTop(40)));

  // The label's text lies within the rectangle the layout gave it, measured with the font.
  const engine::GuiDrawCommand* label = engine.gui().drawList().findText("WWWWWW");
  ASSERT_NE(label, nullptr);
  const engine::GuiRect rect = label->rect;
  EXPECT_NEAR(rect.center().x, Width / 2.0f, 1.0f);
  EXPECT_GT(rect.width, 6.0f * 8.0f);  // real glyph advances, not the estimate's fixed width
  auto textPixel = [](engine::Color32 pixel) { return pixel.r > 120 && pixel.g > 120; };
  const int inside = countPixels(shot, static_cast<int>(rect.x), rowFromTop(rect.yMax()),
                                 static_cast<int>(rect.xMax()) + 1, rowFromTop(rect.y) + 1, textPixel);
  EXPECT_GT(inside, 40);
  EXPECT_EQ(countPixels(shot, 0, 0, Width, rowFromTop(rect.yMax()) - 2, textPixel), 0);
  EXPECT_EQ(countPixels(shot, 0, rowFromTop(rect.y) + 3, Width, rowFromTop(100), textPixel), 0);
}

TEST_F(HeadlessFrame, ImagesOverTheFramesEdgesDrawTheirPartInside) {
  addCamera("Main Camera", {0.0f, 0.0f, 1.0f, 1.0f});
  auto green = engine::plainTexture({0.0f, 1.0f, 0.0f, 1.0f});
  struct Case {
    const char* edge;
    engine::GuiRect rect;
    int x, yFromTop;  // a pixel of the part inside
  };
  const Case cases[] = {
      {"left", {-30, 100, 40, 40}, 4, 120},
      {"right", {Width - 10, 100, 40, 40}, Width - 4, 120},
      {"top", {100, -30, 40, 40}, 120, 4},
      {"bottom", {100, FrameHeight - 10, 40, 40}, 120, FrameHeight - 4},
  };
  auto& gui = engine.createObject("Gui").addComponent<GuiCode>();
  gui.code = [&](engine::Gui& g) {
    for (const Case& c : cases) g.drawTexture(c.rect, green);
  };
  const engine::Texture2D shot = frame();
  for (const Case& c : cases) {
    const engine::Color32 pixel = shot.pixel(c.x, rowFromTop(static_cast<float>(c.yFromTop)));
    EXPECT_TRUE(dominated(pixel, Hue::Green)) << c.edge << ": " << describe(pixel);
  }
}

}  // namespace
}  // namespace render_test
