// Engine input: transitions that last exactly one frame, named axes,
// joystick key codes and the reset to neutral.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"

namespace {

using engine::KeyCode::joystickButton;

TEST(EngineInput, TransitionsLastExactlyOneFrame) {
  engine::Engine engine;
  auto& input = engine.input();
  const int button = joystickButton(2, 3);
  input.setKey(button, true);
  engine.step(0.02);
  EXPECT_TRUE(input.keyDown(button));
  EXPECT_TRUE(input.key(button));
  EXPECT_TRUE(input.keyDown(joystickButton(0, 3)));  // any joystick
  EXPECT_FALSE(input.keyDown(joystickButton(1, 3)));
  engine.step(0.02);
  EXPECT_FALSE(input.keyDown(button));
  EXPECT_TRUE(input.key(button));
  input.setKey(button, false);
  engine.step(0.02);
  EXPECT_TRUE(input.keyUp(button));
  EXPECT_FALSE(input.key(button));
  engine.step(0.02);
  EXPECT_FALSE(input.keyUp(button));
  // A press and release between two frames still shows both transitions once.
  input.setKey(engine::KeyCode::Space, true);
  input.setKey(engine::KeyCode::Space, false);
  engine.step(0.02);
  EXPECT_TRUE(input.keyDown(engine::KeyCode::Space));
  EXPECT_TRUE(input.keyUp(engine::KeyCode::Space));
  EXPECT_FALSE(input.key(engine::KeyCode::Space));
  // Codes outside the engine's range are neither kept nor read.
  for (const int code : {-1, engine::KeyCode::Count, 5000}) {
    input.setKey(code, true);
    engine.step(0.02);
    EXPECT_FALSE(input.key(code)) << code;
    EXPECT_FALSE(input.keyDown(code)) << code;
  }
}

TEST(EngineInput, NamedAxesCoverTenJoysticksOfEightAxes) {
  engine::Engine engine;
  auto& input = engine.input();
  input.setJoystickAxis(10, 8, -0.5f);
  input.setJoystickAxis(1, 1, 0.25f);
  input.setJoystickAxis(11, 1, 1.0f);  // no such joystick: ignored
  input.setJoystickAxis(1, 1, std::nanf(""));  // not finite: ignored
  input.setJoystickAxis(10, 8, -HUGE_VALF);
  EXPECT_EQ(input.axisRaw("Joy10 Axis 8"), -0.5f);
  EXPECT_EQ(input.axisRaw("Joy1 Axis 1"), 0.25f);
  for (const char* bad : {"Joy11 Axis 1", "Joy1 Axis 9", "Joy1 Axis", "joy1 Axis 1", "Joy1 Axis 1 ", ""}) {
    EXPECT_EQ(input.axisRaw(bad), 0.0f) << bad;
  }
  EXPECT_EQ(joystickButton(1, 0), 350);
  EXPECT_EQ(joystickButton(4, 19), 429);
}

TEST(EngineInput, ResetMakesEverythingNeutralUntilPressedAgain) {
  engine::Engine engine;
  auto& input = engine.input();
  input.setJoystickAxis(1, 2, 1.0f);
  input.setKey('p', true);
  engine.step(0.02);
  input.resetInputAxes();
  EXPECT_EQ(input.axisRaw("Joy1 Axis 2"), 0.0f);
  EXPECT_FALSE(input.key('p'));
  EXPECT_FALSE(input.keyDown('p'));
  input.setKey('p', false);
  input.setKey('p', true);
  engine.step(0.02);
  EXPECT_TRUE(input.key('p'));
  EXPECT_TRUE(input.keyDown('p'));
}

}  // namespace
