// The game input facade: players from 1 read platform players from 0, the
// D-pad axes, the trigger states, the fixed Start/Select answers, and the
// accessor's object that survives scene loads.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controllers/kivo_input.h"
#include "engine/scene_object.h"
#include "game/input_manager.h"
#include "tests/controllers/controller_rig.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace game_keys;

// Drives the input facade through simulated frames and compares its answers with the state put on
// the devices. The cases first press buttons or push axes, then step the engine, and only then
// query. The later ones feed raw joystick axes and read KivoInput, which shows whether the
// component's settings reached the mapping framework. The constructor obtains the manager but runs
// no frame, so a case can still change settings before the component starts in its first step.
// Cases that must watch the manager being created, or that need a scene, use GameFixture directly.
class InputManagerTest : public GameFixture {
 protected:
  // No scene: nothing else reacts to the buttons pressed here. The mapping
  // framework starts from its defaults, whatever an earlier case set.
  InputManagerTest() {
    KivoInputTestAccess::restoreDefaults();
    input = InputManager::Singleton();
  }
  InputManager* input = nullptr;
};

// One table row: a query and the platform axis that must feed it.
struct AxisCase {
  const char* name;
  float (InputManager::*query)(int) const;
  int axis;
};

// The push is on device 1, so player 2 alone may read it. Players 1 and 3 read devices 0 and 2 and
// catch an offset that is wrong in either direction.
TEST_F(InputManagerTest, AxisQueriesReadThePlatformPlayerOneBelow) {
  const std::vector<AxisCase> cases = {
      {"LeftStick x", &InputManager::Get_x_Axis_LeftStick, AXIS_LS_X},
      {"LeftStick y", &InputManager::Get_y_Axis_LeftStick, AXIS_LS_Y},
      {"RightStick x", &InputManager::Get_x_Axis_RightStick, AXIS_RS_X},
      {"RightStick y", &InputManager::Get_y_Axis_RightStick, AXIS_RS_Y},
      {"LeftTrigger", &InputManager::Get_axis_LeftTrigger, AXIS_L2},
      {"RightTrigger", &InputManager::Get_axis_RightTrigger, AXIS_R2},
  };
  for (const AxisCase& each : cases) {
    SCOPED_TRACE(each.name);
    setAxis(1, each.axis, -0.625f);
    step();
    EXPECT_FLOAT_EQ((input->*each.query)(2), -0.625f);
    EXPECT_FLOAT_EQ((input->*each.query)(1), 0.0f);
    EXPECT_FLOAT_EQ((input->*each.query)(3), 0.0f);
    // Back to rest before the next row's step, so each row is judged with only its own axis
    // pushed.
    setAxis(1, each.axis, 0.0f);
  }
  setAxis(0, AXIS_LS_X, 1.0f);
  step();
  EXPECT_FLOAT_EQ(input->Get_x_Axis_LeftStick(1), 1.0f);
  // By the one-below rule player 0 would be device -1 and player 5 device 4. Both answer 0 and do
  // not fall back to device 0, which is fully pushed here.
  EXPECT_FLOAT_EQ(input->Get_x_Axis_LeftStick(0), 0.0f);
  EXPECT_FLOAT_EQ(input->Get_x_Axis_LeftStick(5), 0.0f);
}

// One table row: a button code with its held, went-down and went-up queries, so that mixing up two
// buttons or two kinds of query fails under the row's name.
struct ButtonCase {
  const char* name;
  int code;
  bool (InputManager::*pressed)(int) const;
  bool (InputManager::*down)(int) const;
  bool (InputManager::*up)(int) const;
};

// Each button goes through four stages: the frame of the press, held, the frame of the release,
// and the frame after it. Down and up are edges that last one frame, while pressed is a level.
TEST_F(InputManagerTest, ButtonQueriesReadHeldDownAndUpOfThePlatformPlayerOneBelow) {
  const std::vector<ButtonCase> cases = {
      {"P", P, &InputManager::Get_pressed_P, &InputManager::Get_down_P, &InputManager::Get_up_P},
      {"M", M, &InputManager::Get_pressed_M, &InputManager::Get_down_M, &InputManager::Get_up_M},
      {"H", H, &InputManager::Get_pressed_H, &InputManager::Get_down_H, &InputManager::Get_up_H},
      {"W", W, &InputManager::Get_pressed_W, &InputManager::Get_down_W, &InputManager::Get_up_W},
      {"LeftStick", L3, &InputManager::Get_pressed_LeftStick, &InputManager::Get_down_LeftStick,
       &InputManager::Get_up_LeftStick},
      {"RightStick", R3, &InputManager::Get_pressed_RightStick, &InputManager::Get_down_RightStick,
       &InputManager::Get_up_RightStick},
      {"LeftShoulder", L1, &InputManager::Get_pressed_LeftShoulder, &InputManager::Get_down_LeftShoulder,
       &InputManager::Get_up_LeftShoulder},
      {"RightShoulder", R1, &InputManager::Get_pressed_RightShoulder, &InputManager::Get_down_RightShoulder,
       &InputManager::Get_up_RightShoulder},
      {"System", MENU, &InputManager::Get_pressed_System, &InputManager::Get_down_System,
       &InputManager::Get_up_System},
  };
  for (const ButtonCase& each : cases) {
    SCOPED_TRACE(each.name);
    press(1, each.code);
    step();
    EXPECT_TRUE((input->*each.pressed)(2));
    EXPECT_TRUE((input->*each.down)(2));
    EXPECT_FALSE((input->*each.up)(2));
    // Player 1 reads device 0, which nobody touched.
    EXPECT_FALSE((input->*each.pressed)(1));
    EXPECT_FALSE((input->*each.down)(1));
    // Held on: pressed throughout, down only in the frame it went down.
    step(3);
    EXPECT_TRUE((input->*each.pressed)(2));
    EXPECT_FALSE((input->*each.down)(2));
    release(1, each.code);
    step();
    EXPECT_FALSE((input->*each.pressed)(2));
    EXPECT_TRUE((input->*each.up)(2));
    // One more frame without any change ends the up edge.
    step();
    EXPECT_FALSE((input->*each.up)(2));
  }
}

TEST_F(InputManagerTest, PlayersOutsideOneToFourReadReleased) {
  // All four devices are active, so a player number that was clamped or wrapped into range would
  // read a press and fail below.
  for (int device = 0; device < 4; ++device) {
    press(device, P);
    setAxis(device, AXIS_LS_X, 1.0f);
  }
  step();
  // The extremes matter because the platform player is one below: INT_MIN - 1 overflows an int, so
  // that number has to be turned away before the subtraction.
  for (int player : {0, -1, 5, 100, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(player);
    EXPECT_FALSE(input->Get_pressed_P(player));
    EXPECT_FALSE(input->Get_down_P(player));
    EXPECT_EQ(input->Get_x_Axis_LeftStick(player), 0.0f);
  }
  for (int player = 1; player <= 4; ++player) {
    EXPECT_TRUE(input->Get_pressed_P(player)) << player;
    EXPECT_EQ(input->Get_x_Axis_LeftStick(player), 1.0f) << player;
  }
}

// Left is -1 and up is -1. When opposite directions are held together, left beats right and up
// beats down, but the two axes are independent: right with down gives 1 and 1. Device 2 is player
// 3.
TEST_F(InputManagerTest, DPadAxesFavourLeftAndUpAndRememberTheLastAnswer) {
  struct Case {
    std::vector<int> held;
    float x, y;
  };
  const std::vector<Case> cases = {
      {{}, 0.0f, 0.0f},
      {{DPAD_LEFT}, -1.0f, 0.0f},
      {{DPAD_RIGHT}, 1.0f, 0.0f},
      {{DPAD_UP}, 0.0f, -1.0f},
      {{DPAD_DOWN}, 0.0f, 1.0f},
      {{DPAD_LEFT, DPAD_RIGHT}, -1.0f, 0.0f},
      {{DPAD_UP, DPAD_DOWN}, 0.0f, -1.0f},
      {{DPAD_RIGHT, DPAD_DOWN}, 1.0f, 1.0f},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(::testing::PrintToString(each.held));
    for (int code : each.held) press(2, code);
    step();
    EXPECT_EQ(input->Get_x_Axis_DPad(3), each.x);
    EXPECT_EQ(input->Get_y_Axis_DPad(3), each.y);
    // The fields are compared before player 1 is queried below, since that query gives a newer
    // answer.
    EXPECT_EQ(input->x_Axis_DPad, each.x);
    EXPECT_EQ(input->y_Axis_DPad, each.y);
    EXPECT_EQ(input->Get_x_Axis_DPad(1), 0.0f);
    // Released before the next row presses its own codes, otherwise a left still held would win
    // over the right of the following row.
    for (int code : each.held) release(2, code);
  }
}

// Unlike the buttons, the triggers report down and up as levels. Up is already true at rest
// without any earlier push, and down stays true in all three frames of a steady push.
TEST_F(InputManagerTest, TriggersAnswerStatesEveryFrame) {
  step();
  EXPECT_TRUE(input->Get_up_RightTrigger(1));
  EXPECT_FALSE(input->Get_down_RightTrigger(1));
  setAxis(0, AXIS_R2, 0.5f);
  for (int frame = 0; frame < 3; ++frame) {
    step();
    EXPECT_TRUE(input->Get_pressed_RightTrigger(1));
    EXPECT_TRUE(input->Get_down_RightTrigger(1));
    EXPECT_FALSE(input->Get_up_RightTrigger(1));
    EXPECT_FALSE(input->Get_down_LeftTrigger(1));
  }
  setAxis(0, AXIS_R2, 0.0f);
  // A light push of 0.1 is enough to count as down.
  setAxis(0, AXIS_L2, 0.1f);
  for (int frame = 0; frame < 2; ++frame) {
    step();
    EXPECT_TRUE(input->Get_up_RightTrigger(1));
    EXPECT_FALSE(input->Get_pressed_RightTrigger(1));
    EXPECT_TRUE(input->Get_down_LeftTrigger(1));
    EXPECT_FALSE(input->Get_up_LeftTrigger(1));
  }
}

// Everything pressed here belongs to player 1. The answers are joined with ||, so a single true
// among the three fails the line.
TEST_F(InputManagerTest, StartAndSelectAreNeverPressed) {
  for (int code : {P, M, H, W, L1, R1, L3, R3, MENU, DPAD_UP}) press(0, code);
  setAxis(0, AXIS_L2, 1.0f);
  step();
  EXPECT_FALSE(input->Get_pressed_Start(1) || input->Get_down_Start(1) || input->Get_up_Start(1));
  EXPECT_FALSE(input->Get_pressed_Select(1) || input->Get_down_Select(1) || input->Get_up_Select(1));
}

// Uses the plain fixture because InputManagerTest has already created the manager in its
// constructor, and the first assertion needs a world without one.
TEST_F(GameFixture, SingletonCreatesAnInputManagerObjectThatSurvivesSceneLoads) {
  loadScene(PRELOAD_SCENE_INDEX);
  // Set before the manager exists, so that the reset done by its creation shows up as 0.75 turning
  // into 0.
  engine.input().setJoystickAxis(1, 1, 0.75f);
  ASSERT_EQ(engine.find(InputManager::INSTANCE_NAME), nullptr);

  InputManager* input = InputManager::Singleton();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->sceneObject().name(), "InputManager");
  EXPECT_EQ(InputManager::ONLY_INSTANCE.get(), input);
  EXPECT_TRUE(input->sceneObject().keptAcrossLoads());
  // Creation puts the engine's input back to neutral.
  EXPECT_EQ(engine.input().joystickAxis(1, 1), 0.0f);
  EXPECT_EQ(InputManager::Singleton(), input);

  engine::Handle<InputManager> kept = input;
  // The preload waits two seconds from its start, so 2.5 leaves half a second to spare.
  stepSeconds(2.5);  // the preload scene hands over to the title
  ASSERT_EQ(engine.activeSceneIndex(), TITLE_SCENE_INDEX);
  EXPECT_EQ(kept.get(), input);
  EXPECT_EQ(InputManager::Singleton(), input);
  // Neither the title scene nor the repeated Singleton() call has added a second one.
  EXPECT_EQ(engine.findAll<InputManager>().size(), 1u);
}

TEST_F(GameFixture, AnInputManagerOfALaterSceneReplacesTheRegisteredOne) {
  loadScene(TITLE_SCENE_INDEX);
  InputManager* first = InputManager::Singleton();
  engine::SceneObject& object = engine.createObject("SceneInput");
  auto& second = object.addComponent<InputManager>();
  // No frame is stepped in between, so adding the component is enough to register it.
  EXPECT_EQ(InputManager::ONLY_INSTANCE.get(), &second);
  EXPECT_NE(first, &second);
}

TEST_F(InputManagerTest, StartsTheMappingFrameworkWithItsSettingsUpdatesItEachFrameAndHidesTheCursor) {
  engine.input().setJoystickNames({"KIVO GAME CONTROLLER"});
  step();  // start: configured and updated once
  EXPECT_EQ(KivoInput::GetControllerName(KivoPlayer::P01), "KIVO GAME CONTROLLER");
  // A circular clipping dead zone of 0.25.
  engine.input().setJoystickAxis(1, 1, 0.2f);
  step();
  EXPECT_FALSE(engine.screen().cursorVisible());  // the console applies screen requests at the next frame
  EXPECT_EQ(KivoInput::GetJoystick(KivoJoystick::LeftStick, KivoPlayer::P01), glm::vec2(0.0f));
  engine.input().setJoystickAxis(1, 1, 0.6f);
  step();
  // The bound tells clipping from rescaling: clipping leaves 0.6 as it is, whereas stretching the
  // range above 0.25 would give (0.6 - 0.25) / 0.75, about 0.47.
  EXPECT_GT(KivoInput::GetJoystick(KivoJoystick::LeftStick, KivoPlayer::P01).x, 0.5f);
  // Scanning goes on every frame, with no query in between: a second controller is found.
  engine.input().setJoystickNames({"KIVO GAME CONTROLLER", "KIVO GAME CONTROLLER"});
  stepSeconds(3.5);
  EXPECT_EQ(KivoInput::GetControllerName(KivoPlayer::P02), "KIVO GAME CONTROLLER");
}

TEST_F(InputManagerTest, ItsOwnSettingsRatherThanTheFrameworksDefaultsHoldFromItsStart) {
  // Each unlike the framework's own default.
  input->deadzoneType = DeadzoneType::AxialClip;
  input->deadzone = 0.5f;
  input->triggerTreshold = 0.3f;
  engine.input().setJoystickNames({"KIVO GAME CONTROLLER"});
  step();
  ASSERT_EQ(KivoInput::GetControllerName(KivoPlayer::P01), "KIVO GAME CONTROLLER");
  // A push of 0.4 would pass the dead zone of 0.25 from the case above but is stopped by 0.5.
  // Likewise the trigger's 0.25 stays under its threshold of 0.3.
  engine.input().setJoystickAxis(1, 1, 0.4f);
  engine.input().setJoystickAxis(1, 6, 0.25f);
  step();
  EXPECT_EQ(KivoInput::GetJoystick(KivoJoystick::LeftStick, KivoPlayer::P01), glm::vec2(0.0f));
  EXPECT_EQ(KivoInput::GetTrigger(KivoTrigger::Right, KivoPlayer::P01), 0.0f);
  engine.input().setJoystickAxis(1, 1, 0.6f);
  engine.input().setJoystickAxis(1, 6, 0.35f);
  step();
  EXPECT_GT(KivoInput::GetJoystick(KivoJoystick::LeftStick, KivoPlayer::P01).x, 0.5f);
  // The trigger value comes through unchanged once it is past the threshold; it is not rescaled
  // from 0.3 upwards.
  EXPECT_FLOAT_EQ(KivoInput::GetTrigger(KivoTrigger::Right, KivoPlayer::P01), 0.35f);
}

// The held state follows the axis itself, but the down event depends on the scanning, so it is
// missing even in the first frame of the push.
TEST_F(InputManagerTest, WithScanningOffATriggerPushIsHeldButNeverADownEvent) {
  input->continuousScan = false;
  engine.input().setJoystickNames({"KIVO GAME CONTROLLER"});
  step();
  engine.input().setJoystickAxis(1, 6, 1.0f);
  for (int frame = 0; frame < 3; ++frame) {
    step();
    EXPECT_TRUE(KivoInput::GetButton(KivoButton::RT, KivoPlayer::P01)) << "frame " << frame;
    EXPECT_FALSE(KivoInput::GetButtonDown(KivoButton::RT, KivoPlayer::P01)) << "frame " << frame;
  }
}

TEST_F(InputManagerTest, ListenerMethodsLogTheirSignatures) {
  // Drops whatever was logged while the fixture was set up, because the list below is compared
  // exactly.
  log->clear();
  input->KivoOnJoystickCalibration();
  input->KivoOnPause();
  input->KivoOnResume();
  input->KivoMenuAppearing();
  EXPECT_EQ(log->texts(engine::LogLevel::Plain),
            (std::vector<std::string>{"void KivoOnJoystickCalibration()", "void KivoOnPause()", "void KivoOnResume()",
                                      "void KivoMenuAppearing()"}));
}

}  // namespace
