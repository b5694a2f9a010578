// The log on screen through real frames, read back from the GUI's draw list:
// F2 shows the last lines, errors in red, the newest at the bottom; long
// lines are cut to the screen and texts of several lines take one each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/log_overlay.h"
#include "engine/engine.h"

namespace {

using engine::GuiDrawCommand;

// Logs lines through a sink shared with the overlay, runs frames, and checks the texts the overlay
// draws. The sink has to be installed before anything is logged, and a frame has to run before a
// new line or a key press shows in the draw list. The log's sinks are global, so the fixture puts
// a stderr sink back when it ends.
class LogOverlayTest : public ::testing::Test {
 protected:
  LogOverlayTest() {
    engine.screen().setResolution(1280, 720, engine::FullScreenMode::Windowed, 60);
    // One sink object serves both sides: the log writes into it and the overlay reads from it.
    const auto lastLines = app::LogOverlay::makeSink();
    engine::Log::setSinks({lastLines});
    overlay = std::make_shared<app::LogOverlay>(engine, lastLines);
    engine.addGuiOverlay(overlay);
  }
  ~LogOverlayTest() override { engine::Log::setSinks({std::make_shared<engine::StderrLogSink>()}); }

  void pressF2() {
    // Function key codes are consecutive, so F1 + 1 is F2.
    engine.input().setKey(engine::KeyCode::F1 + 1, true);
    frame();
    engine.input().setKey(engine::KeyCode::F1 + 1, false);
    frame();
  }
  void frame() { engine.step(1.0 / 60.0); }
  std::vector<const GuiDrawCommand*> lines() {
    std::vector<const GuiDrawCommand*> out;
    for (const auto& command : engine.gui().drawList().commands()) {
      if (command.kind == GuiDrawCommand::Kind::Text) out.push_back(&command);
    }
    return out;
  }
  static bool red(const GuiDrawCommand& text) { return text.color.r > 0.9f && text.color.g < 0.5f; }

  engine::Engine engine;
  std::shared_ptr<app::LogOverlay> overlay;
};

TEST_F(LogOverlayTest, F2ShowsTheLinesLoggedBeforeItErrorsInRed) {
  engine::Log::info("Loaded scene {0}", "Game");
  engine::Log::error("Failed to find {0} class", "tv/kivo/Missing");
  engine::Log::info("After the error");
  frame();
  // The overlay starts hidden, yet the sink is already collecting, which is why the lines appear
  // after F2.
  EXPECT_TRUE(lines().empty());
  pressF2();
  const auto shown = lines();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0]->text, "Loaded scene Game");
  EXPECT_EQ(shown[1]->text, "Failed to find tv/kivo/Missing class");
  EXPECT_EQ(shown[2]->text, "After the error");
  EXPECT_FALSE(red(*shown[0]));
  EXPECT_TRUE(red(*shown[1]));
  EXPECT_FALSE(red(*shown[2]));
  // GUI heights grow downwards, so the older line has the smaller y.
  EXPECT_LT(shown[0]->rect.y, shown[2]->rect.y);
  EXPECT_LE(shown[2]->rect.yMax(), 720.0f);
  pressF2();
  EXPECT_TRUE(lines().empty());
}

TEST_F(LogOverlayTest, OnlyTheLastLinesShowEachCutToTheScreen) {
  pressF2();
  for (int i = 0; i < 40; ++i) engine::Log::info("line {0}", i);
  engine::Log::error("first\nsecond");
  // 400 characters are too wide for the screen, and "tail" at the end reveals whether the line was
  // really cut.
  engine::Log::info(std::string(400, 'x') + "tail");
  frame();
  const auto shown = lines();
  ASSERT_EQ(shown.size(), app::LogOverlay::ShownLines);
  // The 40 numbered lines, the two halves of the error and the long line make 43. If 30 were
  // shown, the first would be number 13, which is 40 - 30 + 3.
  EXPECT_EQ(shown.front()->text, "line " + std::to_string(40 - static_cast<int>(app::LogOverlay::ShownLines) + 3));
  EXPECT_EQ(shown[shown.size() - 3]->text, "first");
  EXPECT_EQ(shown[shown.size() - 2]->text, "second");
  // The second half of a split error must keep the error's colour.
  EXPECT_TRUE(red(*shown[shown.size() - 2]));
  const std::string& cut = shown.back()->text;
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  EXPECT_EQ(cut.find("tail"), std::string::npos);
  // Measured at the font size it was drawn with, the cut text, dots included, must fit its
  // rectangle.
  EXPECT_LE(engine.gui().textMeasure().size(cut, shown.back()->fontSize).x, shown.back()->rect.width);
}

}  // namespace
