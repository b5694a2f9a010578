// The scene navigation examples from the build list through real frames: the
// init scene's hand-over, the splash's fade by the wall clock and the scene
// after it, the two menu scenes' focus moves and activation, and the safe
// area's steps and bounds against the console's real Java side.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "examples/kivo_safe_area.h"
#include "examples/kivo_scene_menu.h"
#include "examples/kivo_scene_splash.h"
#include "platform/input/kivo_controller.h"
#include "scenes/build_list.h"
#include "tests/examples/example_console.h"
#include "tests/examples/example_fixture.h"

namespace {

using namespace example_keys;
using ::testing::Contains;

const glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};

// The last repaint's background quad under a caption.
std::optional<glm::vec4> backgroundUnder(engine::Engine& engine, const std::string& caption) {
  std::optional<engine::GuiRect> at;
  for (const auto& command : engine.gui().drawList().commands()) {
    if (command.kind == engine::GuiDrawCommand::Kind::Text && command.text == caption) at = command.rect;
  }
  if (!at) return std::nullopt;
  std::optional<glm::vec4> found;
  for (const auto& command : engine.gui().drawList().commands()) {
    if (command.kind == engine::GuiDrawCommand::Kind::Quad && command.rect == *at) found = command.color;
  }
  return found;
}

class NavigationScenesTest : public ExampleFixture {
 protected:
  NavigationScenesTest() {
    dt = 1.0 / 64.0;  // whole microseconds, so the wall clock lands on the splash's milliseconds
    registerExampleScenes(engine);
  }
  // The load happens at the end of a frame; the scene starts, updates and
  // draws in the next one, which this also steps.
  void load(const char* scene) {
    engine.loadScene(scene);
    step(2);
    ASSERT_EQ(engine.activeSceneName(), scene);
  }
};

TEST_F(NavigationScenesTest, TheInitSceneHandsOverToTheSplashAtOnce) {
  engine.loadScene("SceneInit");
  step();
  EXPECT_EQ(engine.activeSceneName(), "SceneInit");
  step();  // it starts, and asks for the splash at the end of the frame
  EXPECT_EQ(engine.activeSceneName(), "SceneSplash");
}

TEST_F(NavigationScenesTest, TheSplashFadesInHoldsFadesOutByTheWallClockThenLoadsTheMainScene) {
  load("SceneSplash");  // its first frame set the timers: the wall clock read t = 0
  auto* splash = engine.findFirst<KivoSceneSplash>();
  ASSERT_NE(splash, nullptr);
  const std::shared_ptr<engine::Material> material = splash->SplashMaterial;
  ASSERT_TRUE(material);
  EXPECT_FLOAT_EQ(material->getColor("_Color").a, 0.0f);
  struct Moment {
    double seconds;
    float alpha;
  };
  const Moment moments[] = {{0.75, 0.5f}, {1.5, 1.0f}, {2.5, 1.0f}, {3.5, 1.0f}, {4.25, 0.5f}, {5.0, 0.0f}};
  double now = 0.0;
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.seconds);
    for (; now < moment.seconds - 1e-9; now += dt) step();
    EXPECT_FLOAT_EQ(splash->Alpha, moment.alpha);
    EXPECT_EQ(material->getColor("_Color"), (glm::vec4{1.0f, 1.0f, 1.0f, moment.alpha}));
    EXPECT_EQ(engine.activeSceneName(), "SceneSplash");
  }
  step();  // past the end of the fade-out: the main scene loads at the end of this frame
  EXPECT_EQ(engine.activeSceneName(), "SceneMain");
}

TEST_F(NavigationScenesTest, TheSplashMaterialIsLeftTransparentWhenTheSplashGoesMidway) {
  load("SceneSplash");
  auto* splash = engine.findFirst<KivoSceneSplash>();
  ASSERT_NE(splash, nullptr);
  const std::shared_ptr<engine::Material> material = splash->SplashMaterial;
  step(160);  // 2.5 s: held fully opaque
  ASSERT_FLOAT_EQ(material->getColor("_Color").a, 1.0f);
  load("SceneMain");
  EXPECT_EQ(material->getColor("_Color"), (glm::vec4{1.0f, 1.0f, 1.0f, 0.0f}));
}

struct MenuScene {
  const char* scene;
  const char* first;   // the first button's caption
  const char* target;  // the scene it loads
};

void PrintTo(const MenuScene& menu, std::ostream* out) { *out << menu.scene; }

class MenuScenesTest : public NavigationScenesTest, public ::testing::WithParamInterface<MenuScene> {};

TEST_P(MenuScenesTest, DpadReleasesMoveTheRedFocusBetweenTheTwoButtons) {
  load(GetParam().scene);
  const auto* menu = engine.findFirst<KivoSceneMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->focusedButtonName(), GetParam().first);
  EXPECT_EQ(backgroundUnder(engine, GetParam().first), Red);
  EXPECT_NE(backgroundUnder(engine, "Reset to Splash Screen"), Red);

  kivo_ndk_key_down(1, DPAD_DOWN);
  step(5);  // held: nothing until the release
  EXPECT_EQ(menu->focusedButtonName(), GetParam().first);
  kivo_ndk_key_up(1, DPAD_DOWN);
  step();
  EXPECT_EQ(menu->focusedButtonName(), "Reset to Splash Screen");
  EXPECT_EQ(backgroundUnder(engine, "Reset to Splash Screen"), Red);
  EXPECT_NE(backgroundUnder(engine, GetParam().first), Red);

  tap(0, DPAD_DOWN);  // already the lower button
  EXPECT_EQ(menu->focusedButtonName(), "Reset to Splash Screen");
  tap(3, DPAD_UP);
  EXPECT_EQ(menu->focusedButtonName(), GetParam().first);
  tap(3, DPAD_UP);
  EXPECT_EQ(menu->focusedButtonName(), GetParam().first);
  EXPECT_EQ(engine.activeSceneName(), GetParam().scene);
}

TEST_P(MenuScenesTest, PReleasedByAnyPlayerOrAClickLoadsTheFocusedButtonsScene) {
  load(GetParam().scene);
  kivo_ndk_key_down(2, P);  // player 3
  step();
  EXPECT_EQ(engine.activeSceneName(), GetParam().scene);  // down is not a release
  kivo_ndk_key_up(2, P);
  step();
  EXPECT_EQ(engine.activeSceneName(), GetParam().target);

  load(GetParam().scene);
  tap(0, DPAD_DOWN);
  tap(1, P);
  EXPECT_EQ(engine.activeSceneName(), "SceneSplash");

  // The pointer needs no focus: a click on the first button while the second is focused.
  load(GetParam().scene);
  tap(0, DPAD_DOWN);
  std::optional<engine::GuiRect> first;
  for (const auto& command : engine.gui().drawList().commands()) {
    if (command.kind == engine::GuiDrawCommand::Kind::Text && command.text == GetParam().first) first = command.rect;
  }
  ASSERT_TRUE(first);
  engine.input().setMousePosition({first->center().x, static_cast<float>(engine.screen().height()) - first->center().y});
  engine.input().setKey(engine::KeyCode::Mouse0, true);
  step();
  engine.input().setKey(engine::KeyCode::Mouse0, false);
  step();
  EXPECT_EQ(engine.activeSceneName(), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuScenesTest,
                         ::testing::Values(MenuScene{"SceneMain", "Load the Game Scene", "SceneGame"},
                                           MenuScene{"SceneGame", "Back to Main Scene", "SceneMain"}),
                         [](const auto& info) { return std::string(info.param.scene); });

class SafeAreaTest : public ExampleConsoleTest {
 protected:
  void SetUp() override {
    ExampleConsoleTest::SetUp();
    registerExampleScenes(engine);
    engine.loadScene("SafeArea");
    awaitPlugin();
    safeArea = engine.findFirst<KivoSafeArea>();
    ASSERT_NE(safeArea, nullptr);
  }
  // The console applies a requested safe area to the screen at the start of a
  // later frame; a value the screen had from elsewhere shows that none came.
  float screenAfterRequests() {
    frame(3);
    return engine.screen().safeArea();
  }

  KivoSafeArea* safeArea = nullptr;
};

TEST_F(SafeAreaTest, DpadLeftAndRightStepTheSafeAreaWithinItsBoundsAndOnlyChangesReachTheConsole) {
  EXPECT_FLOAT_EQ(safeArea->_percentage, 1.0f);
  engine.screen().setSafeArea(0.5f);
  tap(0, DPAD_RIGHT);  // already at 1: no call
  EXPECT_FLOAT_EQ(safeArea->_percentage, 1.0f);
  EXPECT_FLOAT_EQ(screenAfterRequests(), 0.5f);

  tap(2, DPAD_LEFT);
  EXPECT_FLOAT_EQ(safeArea->_percentage, 0.9f);
  EXPECT_FLOAT_EQ(screenAfterRequests(), 0.9f);

  // A held D-pad steps once, when it goes down.
  kivo_ndk_key_down(0, DPAD_LEFT);
  frame(10);
  EXPECT_FLOAT_EQ(safeArea->_percentage, 0.8f);
  kivo_ndk_key_up(0, DPAD_LEFT);
  frame();

  int presses = 0;
  while (safeArea->_percentage > 0.0f && presses < 20) {
    tap(0, DPAD_LEFT);
    ++presses;
  }
  EXPECT_EQ(safeArea->_percentage, 0.0f);
  EXPECT_FLOAT_EQ(screenAfterRequests(), 0.0f);
  engine.screen().setSafeArea(0.3f);
  tap(0, DPAD_LEFT);  // at 0: no call
  EXPECT_EQ(safeArea->_percentage, 0.0f);
  EXPECT_FLOAT_EQ(screenAfterRequests(), 0.3f);
  tap(3, DPAD_RIGHT);
  EXPECT_FLOAT_EQ(safeArea->_percentage, 0.1f);
  EXPECT_FLOAT_EQ(screenAfterRequests(), 0.1f);
}

TEST_F(SafeAreaTest, TheHintAndTheSliderSitInTheMiddleOfTheScreen) {
  frame();
  const auto hint = textCommand("Use DPAD LEFT and RIGHT to adjust the Safe Area");
  ASSERT_TRUE(hint);
  const glm::vec2 middle{engine.screen().width() / 2.0f, engine.screen().height() / 2.0f};
  EXPECT_NEAR(hint->rect.center().x, middle.x, 1.0f);
  EXPECT_NEAR(hint->rect.yMax(), middle.y, 30.0f);
}

}  // namespace
