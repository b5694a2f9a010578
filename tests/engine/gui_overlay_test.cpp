// Overlays over the scene's GUI, driven through real frames: they run once a
// frame after the late step, take a click before the scene's controls under
// them, paint after them, and report their own GUI faults by their name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

using engine::Gui;
using engine::GuiRect;

constexpr float ScreenHeight = 720.0f;
// Both buttons use this rectangle by default, so they overlap completely and a click on it has to
// be decided between them.
const GuiRect Spot{100.0f, 100.0f, 200.0f, 40.0f};

// One list shared by the scene component and the overlay, so their calls are recorded in a single
// order. The fixture empties it for each test.
std::vector<std::string> trace;

class SceneButton : public engine::Component {
 public:
  int clicks = 0;
  GuiRect rect = Spot;

 protected:
  void onLateUpdate() override { trace.push_back("late"); }
  void onGui() override {
    // GUI code runs in several passes per frame; noting the repaint alone keeps the trace to one
    // entry per frame.
    if (Gui::current().event().type == engine::GuiEventType::Repaint) trace.push_back("scene repaint");
    if (Gui::current().button(rect, "scene")) ++clicks;
  }
};

class OverlayButton final : public engine::GuiOverlay {
 public:
  int clicks = 0;
  std::function<void(Gui&)> extra;

  void onOverlayFrame() override { trace.push_back("overlay frame"); }
  void onOverlayGui() override {
    Gui& gui = Gui::current();
    if (gui.event().type == engine::GuiEventType::Repaint) trace.push_back("overlay repaint");
    if (gui.button(Spot, "overlay")) ++clicks;
    // Runs after the button, so a test's code that throws does not keep the button from being
    // drawn.
    if (extra) extra(gui);
  }
};

class GuiOverlayTest : public ::testing::Test {
 protected:
  // The members below are initialised before this body runs, so the scene's component already
  // exists when the trace is cleared and the overlay is added.
  GuiOverlayTest() {
    trace.clear();
    engine.screen().setResolution(1280, static_cast<int>(ScreenHeight), engine::FullScreenMode::Windowed, 60);
    overlay = std::make_shared<OverlayButton>();
    overlay->setName("Tool");
    engine.addGuiOverlay(overlay);
  }

  void frame() { engine.step(1.0 / 60.0); }
  void click(glm::vec2 at) {
    // GUI y counts down from the top and mouse y up from the bottom: the centre of Spot at y 120
    // is fed as 600.
    engine.input().setMousePosition({at.x, ScreenHeight - at.y});
    engine.input().setKey(engine::KeyCode::Mouse0, true);
    frame();
    // The release gets its own frame, so the button sees the press in one frame and the release in
    // the next.
    engine.input().setKey(engine::KeyCode::Mouse0, false);
    frame();
  }

  // Declared before the engine so that capturing has begun when the engine is constructed. The
  // scene member in turn needs the engine to exist first.
  std::shared_ptr<engine::CapturingLogSink> log = engine::Log::capture();
  engine::Engine engine;
  SceneButton& scene = engine.createObject("Scene").addComponent<SceneButton>();
  std::shared_ptr<OverlayButton> overlay;
};

TEST_F(GuiOverlayTest, RunsAfterTheLateStepAndPaintsOverTheScene) {
  frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"late", "overlay frame", "scene repaint", "overlay repaint"}));
  std::vector<std::string> texts;
  // Commands are listed in painting order, so the later text lies on top.
  for (const auto& command : engine.gui().drawList().commands()) {
    if (command.kind == engine::GuiDrawCommand::Kind::Text) texts.push_back(command.text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"scene", "overlay"}));
}

TEST_F(GuiOverlayTest, TakesTheClickBeforeTheSceneControlsBelowIt) {
  frame();
  click(Spot.center());
  EXPECT_EQ(overlay->clicks, 1);
  EXPECT_EQ(scene.clicks, 0);
}

TEST_F(GuiOverlayTest, LeavesClicksBesideItsControlsToTheScene) {
  // The click at (450, 420) is now clear of the overlay's button, which ends at (300, 140).
  scene.rect = {400.0f, 400.0f, 100.0f, 40.0f};
  frame();
  click(scene.rect.center());
  EXPECT_EQ(scene.clicks, 1);
  EXPECT_EQ(overlay->clicks, 0);
}

TEST_F(GuiOverlayTest, AFaultOfItsGuiIsLoggedByItsNameAndTheFrameGoesOn) {
  overlay->extra = [](Gui& gui) {
    gui.beginVertical();
    // The layout pass leaves the group open and returns normally, while the repaint throws, so a
    // single frame produces both messages.
    if (gui.event().type == engine::GuiEventType::Repaint) throw std::runtime_error("broken");
  };
  frame();
  EXPECT_TRUE(log->contains("GUI of overlay 'Tool' left 1 layout groups open"));
  EXPECT_TRUE(log->contains("Overlay 'Tool' failed: broken"));
  frame();
  // The overlay throws again in this second frame, and the scene's button must be drawn all the
  // same.
  EXPECT_NE(engine.gui().drawList().findText("scene"), nullptr);
}

}  // namespace
