// The input diagnostics scenes from the build list through real frames, with
// the console's real Java side under the JNI check and its receiver driving
// the platform input: the controller model's parts lighting, tilting and
// sinking, the lists and the player buttons, the console's button names and
// pictures, the four players' table and the virtual controller's listeners.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/maths.h"
#include "engine/transform.h"
#include "examples/kivo_input_test.h"
#include "examples/kivo_plot_axis_button.h"
#include "examples/kivo_plot_mesh_thumbstick.h"
#include "examples/kivo_show_engine_input.h"
#include "examples/virtual_controller.h"
#include "platform/kivo_sdk.h"
#include "scenes/build_list.h"
#include "tests/examples/example_console.h"
#include "tests/examples/example_fixture.h"

namespace {

using namespace example_keys;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

// The green part is far above 1, so the comparisons hold only if the material keeps the colour
// unclamped.
const glm::vec4 Lit{0.0f, 10.0f, 0.0f, 1.0f};
const glm::vec4 White{1.0f};

class InputDiagnosticsTest : public ExampleConsoleTest {
 protected:
  // The base step comes first, because it starts the JVM, attaches the controllers and creates the
  // receiver that feeds the input. A failed assertion here keeps the test body from running, so
  // the tests can use `show` without checking it.
  void SetUp() override {
    ExampleConsoleTest::SetUp();
    // PlayerNum is static and keeps the value an earlier test left, such as the 1 picked by a
    // click on a player button. It is reset before the scene loads.
    KivoShowEngineInput::PlayerNum = 0;
    registerExampleScenes(engine);
    engine.loadScene("InputDiagnostics");
    frame(2);
    ASSERT_EQ(engine.activeSceneName(), "InputDiagnostics");
    show = engine.findFirst<KivoShowEngineInput>();
    ASSERT_NE(show, nullptr);
  }

  // The part must exist in the loaded scene and carry a MeshRenderer, since both lookups are
  // dereferenced directly.
  glm::vec4 colour(const char* part) const {
    return engine.find(part)->getComponent<engine::MeshRenderer>()->sharedMaterial()->color();
  }
  engine::Transform& transformOf(const char* part) const { return engine.find(part)->transform(); }
  // One frame that holds exactly one physics step.
  void physicsStep() { engine.step(engine::Clock::PhysicsStep); }
  // The receiver refreshes the input in a frame's update, after its physics
  // step: a change fed now reaches the model in the second step.
  void feedAndStep() {
    physicsStep();
    physicsStep();
  }

  KivoShowEngineInput* show = nullptr;
};

void expectRotation(const engine::Transform& transform, glm::vec3 degrees) {
  // The dot product of two unit quaternions is the cosine of half the angle between them. Its
  // absolute value is taken because q and -q are the same rotation. The limit of 0.99999 allows a
  // difference of about half a degree.
  EXPECT_GT(std::abs(glm::dot(transform.localRotation(), engine::quaternionFromEuler(degrees))), 0.99999f)
      << "expected Euler angles " << degrees.x << ", " << degrees.y << ", " << degrees.z;
}

TEST_F(InputDiagnosticsTest, TheConsolesButtonNamesAndPicturesAreListedAndShownInTwoRows) {
  // The label lists thirteen names, each followed by a space, which matches the thirteen pictures
  // expected next.
  EXPECT_EQ(show->label(),
            "Hello from Engine: P M H W L1 L3 R1 R3 D-pad down D-pad left D-pad right D-pad up Menu ");
  ASSERT_EQ(show->controllerButtons().size(), 13u);
  for (const auto& picture : show->controllerButtons()) {
    ASSERT_GT(picture->width(), 0);
    // Counts fully opaque pixels and asks for more than a tenth of the picture, so an empty or
    // transparent picture fails. A picture of 50 by 50 pixels would need more than 250.
    int opaque = 0;
    for (const auto& pixel : picture->pixels()) opaque += pixel.a == 255 ? 1 : 0;
    EXPECT_GT(opaque, picture->width() * picture->height() / 10) << "the console drew the button";
  }
  EXPECT_THAT(texts(), Contains(show->label()));

  // Seven pictures in the first row, the other six in the row below.
  std::vector<float> rowOf;
  // The outer loop runs over the pictures, so rowOf follows their order and not the order of
  // drawing. The size check below must pass before the fixed indices up to 12 are used.
  for (const auto& picture : show->controllerButtons()) {
    for (const auto& command : engine.gui().drawList().commands()) {
      if (command.texture == picture) rowOf.push_back(command.rect.y);
    }
  }
  ASSERT_EQ(rowOf.size(), 13u) << "each picture drawn once";
  for (size_t i = 1; i < 7; ++i) EXPECT_EQ(rowOf[i], rowOf[0]);
  for (size_t i = 8; i < 13; ++i) EXPECT_EQ(rowOf[i], rowOf[7]);
  // The GUI counts y from the top, so the larger value is the lower row.
  EXPECT_GT(rowOf[7], rowOf[0]);
}

TEST_F(InputDiagnosticsTest, HeldButtonsAndPulledTriggersLightTheirPartsAtOnceOnlyForTheShownPlayer) {
  const struct {
    int button;
    const char* part;
  } buttons[] = {{P, "ButtonP"},      {M, "ButtonM"},        {H, "ButtonH"},         {W, "ButtonW"},
                 {L1, "LB"},          {R1, "RB"},            {L3, "AxisLeft"},       {R3, "AxisRight"},
                 {DPAD_UP, "DpadUp"}, {DPAD_DOWN, "DpadDown"}, {DPAD_LEFT, "DpadLeft"}, {DPAD_RIGHT, "DpadRight"}};
  for (const auto& [button, part] : buttons) {
    SCOPED_TRACE(part);
    // Player 1 keeps holding the button while player 0 presses it. Both let go at the end of the
    // pass, so the next part starts from a clean state.
    kivo_ndk_key_down(1, button);  // another player's: nothing lights
    feedAndStep();
    EXPECT_EQ(colour(part), White);
    kivo_ndk_key_down(0, button);
    feedAndStep();
    EXPECT_EQ(colour(part), Lit);
    // A further step without new input shows that the colour is not a flash that fades after the
    // press.
    physicsStep();
    EXPECT_EQ(colour(part), Lit) << "lit while held";
    kivo_ndk_key_up(0, button);
    kivo_ndk_key_up(1, button);
    feedAndStep();
    EXPECT_EQ(colour(part), White);
  }

  kivo_ndk_set_axis(0, AXIS_L2, 0.8f);
  kivo_ndk_set_axis(0, AXIS_R2, 0.2f);  // not past a quarter
  feedAndStep();
  EXPECT_EQ(colour("LT"), Lit);
  EXPECT_EQ(colour("RT"), White);
  // The quarter limit applies to the light alone, while the tilt follows the axis all the way: 0.8
  // gives -12 degrees, and 0.2 still gives -3 on the trigger that stays white.
  expectRotation(transformOf("LT"), {0.8f * -15.0f, 0.0f, 0.0f});
  expectRotation(transformOf("RT"), {0.2f * -15.0f, 0.0f, 0.0f});
}

TEST_F(InputDiagnosticsTest, SticksTiltWithTheAxesAndSinkWhileClickedButTheirPushAloneLeavesThemWhite) {
  kivo_ndk_set_axis(0, AXIS_LS_X, 0.6f);
  kivo_ndk_set_axis(0, AXIS_LS_Y, -0.4f);
  kivo_ndk_set_axis(0, AXIS_RS_X, -1.0f);
  kivo_ndk_set_axis(0, AXIS_RS_Y, 0.5f);
  feedAndStep();
  // The Y axis tilts about x and the X axis about z, at 15 degrees for a full push. Here -0.4
  // gives -6 degrees about x and 0.6 gives 9 about z.
  expectRotation(transformOf("AxisLeft"), {-0.4f * 15.0f, 0.0f, 0.6f * 15.0f});
  expectRotation(transformOf("AxisRight"), {0.5f * 15.0f, 0.0f, -1.0f * 15.0f});
  // The gradual highlight of a pushed stick gives way to the instant one of its click.
  EXPECT_EQ(colour("AxisLeft"), White);
  EXPECT_EQ(colour("AxisRight"), White);

  // A click sinks the stick a fiftieth of the way per physics step, and it rises back the same way.
  const glm::vec3 rest = transformOf("AxisLeft").localPosition();
  EXPECT_FLOAT_EQ(rest.y, 1.127527f);
  kivo_ndk_key_down(0, L3);
  feedAndStep();
  // feedAndStep runs two physics steps, but only the second sees the click, so the stick sinks
  // once: from 1.127527 towards 0.75 by 0.00755, to about 1.11998.
  float expected = rest.y + (0.75f - rest.y) * 0.02f;
  EXPECT_FLOAT_EQ(transformOf("AxisLeft").localPosition().y, expected);
  EXPECT_FLOAT_EQ(transformOf("AxisLeft").localPosition().x, 5.503977f);
  EXPECT_FLOAT_EQ(transformOf("AxisLeft").localPosition().z, -3.344945f);
  EXPECT_EQ(colour("AxisLeft"), Lit);
  EXPECT_FLOAT_EQ(transformOf("AxisRight").localPosition().y, 1.11295f) << "the other stick stays up";
  kivo_ndk_key_up(0, L3);
  feedAndStep();  // one more step down, then one up
  // The first step after the release still sees the old input and sinks to about 1.11258. The
  // second rises by a fiftieth of what is left to the rest height, to about 1.11288. Swapping
  // these two lines would give another result.
  expected += (0.75f - expected) * 0.02f;
  expected += (1.127527f - expected) * 0.02f;
  EXPECT_FLOAT_EQ(transformOf("AxisLeft").localPosition().y, expected);
  // The light goes out with the release, while the stick is still well below its rest height.
  EXPECT_EQ(colour("AxisLeft"), White);
}

TEST_F(InputDiagnosticsTest, TheListsNameEachControllerAndThePlayerButtonsPickWhomTheModelAndPlotsFollow) {
  // Both changes are made while the scene is running, so the test covers a controller that leaves
  // and one whose name changes, not just the state at loading.
  kivo_ndk_detach_device(3);
  kivo_ndk_attach_named_device(1, "Second Pad");
  KivoShowEngineInput::PlayerNum = 2;
  // The poll runs at most every 3 seconds; the lists follow at the next physics step.
  ASSERT_TRUE(frameUntil([&] { return show->controllers()[1] == "Second Pad"; }, 400));
  EXPECT_THAT(show->controllers()[2], ::testing::StartsWith("*"));
  EXPECT_NE(show->controllers()[2], "*N/A");
  // Entry 3 was detached above, and entries 4 to 7 never had a controller.
  for (size_t i = 3; i < 8; ++i) EXPECT_EQ(show->controllers()[i], "N/A") << i;
  frame();
  const auto drawn = texts();
  EXPECT_THAT(drawn, Contains("JOY0 |="));
  EXPECT_THAT(drawn, Contains("JOY1 |="));
  // Brackets mark the shown player; "=" stands for an attached controller and "X" for a detached
  // one. The name list counts from 1, so controllers()[1] is drawn as "2=".
  EXPECT_THAT(drawn, Contains("[JOY2] |="));
  EXPECT_THAT(drawn, Contains("JOY3 |X"));
  EXPECT_THAT(drawn, Contains("2=Second Pad"));
  EXPECT_THAT(drawn, Contains("8=N/A"));

  // click looks the caption up in the last repaint, so it must match the drawn text exactly. After
  // the click JOY1 is drawn in brackets and this caption no longer exists.
  click("JOY1 |=");
  EXPECT_EQ(KivoShowEngineInput::PlayerNum, 1);
  engine::SceneObject& camera = *engine.find("ThumbstickPlotCamera");
  // The plots hold a PlayerNum of their own besides the static one, so the click has to reach each
  // of them. The axis pairs must stay as they were: the left stick on the first trace, the right
  // on the second.
  EXPECT_EQ(camera.getComponent<KivoPlotAxisButton>()->PlayerNum, 1);
  const auto traces = camera.getComponents<KivoPlotMeshThumbstick>();
  ASSERT_EQ(traces.size(), 2u);
  EXPECT_EQ(traces[0]->PlayerNum, 1);
  EXPECT_EQ(std::pair(traces[0]->AxisX, traces[0]->AxisY), std::pair(AXIS_LS_X, AXIS_LS_Y));
  EXPECT_EQ(traces[1]->PlayerNum, 1);
  EXPECT_EQ(std::pair(traces[1]->AxisX, traces[1]->AxisY), std::pair(AXIS_RS_X, AXIS_RS_Y));
  frame(3);
  EXPECT_EQ(show->controllers()[1], "*Second Pad");
  EXPECT_THAT(texts(), Contains("[JOY1] |="));

  // Now player 1's buttons light the model, and player 0's do not.
  kivo_ndk_key_down(0, P);
  feedAndStep();
  EXPECT_EQ(colour("ButtonP"), White);
  kivo_ndk_key_down(1, P);
  feedAndStep();
  EXPECT_EQ(colour("ButtonP"), Lit);
}

TEST_F(InputDiagnosticsTest, TheListedValuesFollowTheControllerOneMenuPressShowsForASecondAndTheCursorHides) {
  kivo_ndk_set_axis(0, AXIS_RS_Y, -0.5f);
  kivo_ndk_key_down(0, H);
  // One frame is enough here, unlike for the model: the lists are drawn after the frame's update
  // has refreshed the input, with no physics step in between.
  frame();
  EXPECT_THAT(texts(), Contains("KivoController.AXIS_RS_Y=-0.5"));
  EXPECT_THAT(texts(), Contains("KivoController.BUTTON_H=True"));
  EXPECT_THAT(texts(), Contains("KivoController.BUTTON_P=False"));
  EXPECT_THAT(texts(), Contains("KivoController.BUTTON_MENU=False"));

  // tap has already released the button when it returns, so the True that follows is the held
  // display and not the live state.
  tap(0, MENU);
  EXPECT_THAT(texts(), Contains("KivoController.BUTTON_MENU=True"));
  frame(50);  // 0.87 s after the press
  EXPECT_THAT(texts(), Contains("KivoController.BUTTON_MENU=True"));
  // 62 frames have now passed since the press, about 1.03 seconds, which is just over the limit.
  frame(10);
  EXPECT_THAT(texts(), Contains("KivoController.BUTTON_MENU=False"));

  // "Hide Cursor" asks the console's controller class, which answers by message.
  ASSERT_TRUE(engine.screen().cursorVisible());
  click("Hide Cursor");
  // The answer comes from the Java side, so the wait needs real time as well as frames; 200
  // attempts sleep for at least a second.
  EXPECT_TRUE(frameUntil([&] { return !engine.screen().cursorVisible(); }, 200));
}

TEST_F(InputDiagnosticsTest, PlatformEventsAreLoggedWhileTheSceneListensAndNotAfter) {
  auto* receiver = engine.findFirst<KivoGameObject>();
  ASSERT_NE(receiver, nullptr);
  receiver->onPause("");
  receiver->onResume("");
  receiver->onMenuAppearing("");
  // Calibration is sent straight to each registered listener, while the other three events go
  // through the receiver.
  for (auto* listener : KivoSDK::getJoystickCalibrationListeners().list()) listener->KivoOnJoystickCalibration();
  const auto plain = log->texts(engine::LogLevel::Plain);
  EXPECT_THAT(plain, Contains("void KivoOnPause()"));
  EXPECT_THAT(plain, Contains("void KivoOnResume()"));
  EXPECT_THAT(plain, Contains("void KivoMenuAppearing()"));
  EXPECT_THAT(plain, Contains("void KivoOnJoystickCalibration()"));

  engine.loadScene("InputTest");
  frame(2);
  EXPECT_THAT(KivoSDK::getPauseListeners().list(), IsEmpty());
  EXPECT_THAT(KivoSDK::getResumeListeners().list(), IsEmpty());
  EXPECT_THAT(KivoSDK::getMenuAppearingListeners().list(), IsEmpty());
  // Other objects may still listen for calibration, so this checks only that `show` is gone. After
  // the scene change its address is compared and nothing is read through it.
  EXPECT_THAT(KivoSDK::getJoystickCalibrationListeners().list(), Not(Contains(show)));
  EXPECT_THAT(log->texts(engine::LogLevel::Error), IsEmpty());
}

// A console whose controller class answers no button data.
class InputDiagnosticsWithoutButtonData : public InputDiagnosticsTest {
 protected:
  std::vector<std::string> leadingJars() const override {
    return {kivo::testing::fixtureJar("fixture-controller-without-device-name")};
  }
};

TEST_F(InputDiagnosticsWithoutButtonData, TheGreetingStaysEmptyAndNoPicturesAreShown) {
  EXPECT_EQ(show->label(), "");
  EXPECT_THAT(show->controllerButtons(), IsEmpty());
  // Checks the drawn texts as well, since an empty label could still leave the greeting's fixed
  // beginning on the screen.
  for (const std::string& text : texts()) EXPECT_THAT(text, Not(::testing::StartsWith("Hello from Engine")));
}

class VirtualControllerSceneTest : public ExampleConsoleTest {
 protected:
  void SetUp() override {
    ExampleConsoleTest::SetUp();
    registerExampleScenes(engine);
    engine.loadScene("VirtualController");
    frame(2);
    ASSERT_EQ(engine.activeSceneName(), "VirtualController");
  }
};

TEST_F(VirtualControllerSceneTest, NamesTheHardwareLogsPausesAndItsQuitButtonQuitsThroughTheController) {
  awaitPlugin();
  // Gives the GUI a repaint after the plugin has started, because the texts are read from the last
  // one.
  frame();
  EXPECT_THAT(texts(), Contains("Virtual Controller for Engine on Kivo Console"));
  auto* receiver = engine.findFirst<KivoGameObject>();
  ASSERT_NE(receiver, nullptr);
  receiver->onPause("");
  receiver->onResume("");
  EXPECT_THAT(log->texts(engine::LogLevel::Plain), ::testing::IsSupersetOf({"Example paused!", "Example resumed!"}));

  // The UI module selects the quit button when the controller is first used; P presses it.
  EXPECT_FALSE(engine.screen().quitRequested());
  tap(0, P);
  // Quitting only sets a request on the screen. The engine keeps running, so the test can go on to
  // load another scene.
  EXPECT_TRUE(engine.screen().quitRequested());

  engine.loadScene("InputTest");
  frame(2);
  EXPECT_THAT(KivoSDK::getPauseListeners().list(), IsEmpty());
  EXPECT_THAT(KivoSDK::getResumeListeners().list(), IsEmpty());
}

// Does the work of ExampleConsoleTest's texts() for the table tests, whose fixture has no such
// helper.
std::vector<std::string> drawnTexts(engine::Engine& engine) {
  std::vector<std::string> found;
  for (const auto& command : engine.gui().drawList().commands()) {
    if (command.kind == engine::GuiDrawCommand::Kind::Text) found.push_back(command.text);
  }
  return found;
}

class InputTableTest : public ExampleFixture {
 protected:
  // Runs without the JVM: the fixture's hook refreshes the input at the start of each frame, so a
  // fed change is visible after one step. A constructor cannot use ASSERT, so the tests check
  // `table` themselves.
  InputTableTest() {
    registerExampleScenes(engine);
    engine.loadScene("InputTest");
    step(2);
    table = engine.findFirst<KivoInputTest>();
  }
  KivoInputTest* table = nullptr;
};

TEST_F(InputTableTest, AButtonTappedWithinAFrameShowsUpAndDownForHalfASecond) {
  ASSERT_NE(table, nullptr);
  // Both events arrive before the next frame, so neither may cancel the other: the table has to
  // report down and up together.
  kivo_ndk_key_down(2, M);
  kivo_ndk_key_up(2, M);
  step();
  EXPECT_TRUE(table->wentDown(2, M));
  EXPECT_TRUE(table->wentUp(2, M));
  EXPECT_FALSE(table->wentDown(0, M)) << "another player's";
  EXPECT_THAT(drawnTexts(engine), Contains("(99) BUTTON_M up=True down=True"));
  step(30);  // 0.47 s later
  EXPECT_TRUE(table->wentDown(2, M));
  // 32 steps of 1/64 second make exactly 0.5, with no rounding in binary, so this tests the limit
  // itself: at half a second the entry is already off, while 30 steps, or 0.469, still show it.
  step(2);  // 0.5 s later
  EXPECT_FALSE(table->wentDown(2, M));
  EXPECT_FALSE(table->wentUp(2, M));
}

TEST_F(InputTableTest, AxesAreStoredPerPlayerAndMissingEntriesReadZero) {
  ASSERT_NE(table, nullptr);
  kivo_ndk_set_axis(3, AXIS_R2, 0.75f);
  kivo_ndk_set_axis(1, AXIS_LS_Y, -1.0f);
  step();
  EXPECT_FLOAT_EQ(table->axis(3, AXIS_R2), 0.75f);
  EXPECT_FLOAT_EQ(table->axis(1, AXIS_LS_Y), -1.0f);
  EXPECT_FLOAT_EQ(table->axis(0, AXIS_R2), 0.0f);
  // Only players 0 to 3 are attached. An unknown player or axis must read as zero and not fail,
  // and CheckButton likewise answers false for an empty table.
  EXPECT_FLOAT_EQ(table->axis(7, AXIS_R2), 0.0f) << "no such player";
  EXPECT_FLOAT_EQ(table->axis(3, 5), 0.0f) << "no such axis";
  EXPECT_FALSE(KivoInputTest::CheckButton(7, P, {}, engine.clock().wallClock()));
  EXPECT_THAT(drawnTexts(engine), Contains("(18) AXIS_R2 val=0.75"));

  // The table stays across scene loads.
  engine.loadScene("VirtualController");
  step(2);
  // Comparing the pointer shows that the same object lived through the load, and not that the new
  // scene made another table.
  EXPECT_EQ(engine.findFirst<KivoInputTest>(), table);
}

}  // namespace
