// The immediate-mode GUI drawn by the GL renderer over the frame, read back:
// backgrounds tinted by the GUI colours, images, and text with the engine's
// font in the room the layout gave it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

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

// Plain backgrounds are drawn from the font atlas's white, with a texture
// of a single texel folded into the tint: they must come out as a texture of
// the same colour sampled does, tinted and blended alike.
TEST_F(HeadlessFrame, SingleTexelBackgroundsMatchASampledTextureOfTheirColour) {
  addCamera("Main Camera", {0.2f, 0.3f, 0.4f, 1.0f});
  const glm::vec4 colours[] = {{0.42f, 0.42f, 0.42f, 1.0f}, {0.08f, 0.08f, 0.08f, 0.75f}, {0.9f, 0.1f, 0.6f, 0.3f}};
  const glm::vec4 tints[] = {glm::vec4(1.0f), {0.5f, 1.0f, 0.25f, 0.6f}};
  struct Pair {
    std::shared_ptr<engine::Texture2D> single, sampled;
    glm::vec4 tint;
  };
  std::vector<Pair> pairs;
  for (const glm::vec4& colour : colours) {
    for (const glm::vec4& tint : tints) {
      auto sampled = engine::Texture2D::create(2, 2);
      const engine::Color32 texel = engine::plainTexture(colour)->pixel(0, 0);
      sampled->setPixels(std::vector<engine::Color32>(4, texel));
      pairs.push_back({engine::plainTexture(colour), sampled, tint});
    }
  }
  auto& gui = engine.createObject("Gui").addComponent<GuiCode>();
  gui.code = [&](engine::Gui& g) {
    for (size_t i = 0; i < pairs.size(); ++i) {
      const float x = 10.0f + 24.0f * static_cast<float>(i);
      g.color = pairs[i].tint;
      g.drawTexture(engine::GuiRect{x, 20, 20, 20}, pairs[i].single);
      g.drawTexture(engine::GuiRect{x, 60, 20, 20}, pairs[i].sampled);
      g.label(engine::GuiRect{x, 100, 20, 20}, "W");
    }
    g.color = glm::vec4(1.0f);
  };
  const engine::Texture2D shot = frame();
  for (size_t i = 0; i < pairs.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "pair " << i);
    const int x = 20 + 24 * static_cast<int>(i);
    EXPECT_EQ(shot.pixel(x, rowFromTop(30)), shot.pixel(x, rowFromTop(70)))
        << describe(shot.pixel(x, rowFromTop(30))) << " against " << describe(shot.pixel(x, rowFromTop(70)));
  }
}

// Text and backgrounds queued before a label that grows the atlas are drawn
// from the atlas they were laid out on, also when text laid out on the grown
// atlas follows them: the same pixels as without that label.
TEST_F(HeadlessFrame, WhatIsQueuedBeforeTheAtlasGrowsKeepsItsPixels) {
  addCamera("Main Camera", {0.0f, 0.0f, 0.3f, 1.0f});
  auto grey = engine::plainTexture({0.5f, 0.5f, 0.5f, 1.0f});
  engine::GuiStyle huge = engine::GuiSkin::standard().label;
  huge.fontSize = 256;
  bool growing = false;
  auto& gui = engine.createObject("Gui").addComponent<GuiCode>();
  gui.code = [&](engine::Gui& g) {
    g.drawTexture(engine::GuiRect{10, 10, 100, 40}, grey);
    g.label(engine::GuiRect{10, 10, 100, 40}, "Queued");
    // Off the frame: it draws nothing, but its glyphs need a taller atlas.
    if (growing) g.label(engine::GuiRect{Width + 10, 0, 2000, 400}, "ABCDEFGHIJ", &huge);
    g.label(engine::GuiRect{10, 120, 100, 40}, "After");
  };
  const engine::Texture2D alone = frame();
  growing = true;
  const engine::Texture2D beside = frame();
  int differing = 0;
  for (int y = rowFromTop(50); y <= rowFromTop(10); ++y) {
    for (int x = 10; x < 110; ++x) differing += alone.pixel(x, y) == beside.pixel(x, y) ? 0 : 1;
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace render_test
