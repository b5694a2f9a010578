// The desktop keyboard as the console's controller of device 0, read through
// the native library's entry points as the platform input reads them each frame.
#include <gtest/gtest.h>

#include <vector>

#include "console/host/keyboard_controller.h"
#include "console/ndk/kivo_ndk.h"
#include "engine/engine_input.h"

namespace {

using console::host::KeyboardController;
using engine::KeyCode::RightArrow;

constexpr int P = 96, Menu = 82, AxisX = 0;
constexpr double Dt = 1.0 / 60.0;

struct KeyboardRig {
  engine::EngineInput input;
  KeyboardController keyboard;
  // One frame as the host runs it: feed the keyboard, latch the engine input,
  // then the library's transitions are read and cleared.
  void frame() {
    keyboard.feed(input, Dt, true);
    input.beginFrame();
    downs.push_back(isPressedDown(0, P) != 0);
    menuUps.push_back(isPressedUp(0, Menu) != 0);
    stick.push_back(getAxis(0, AxisX));
    clearButtonStates();
  }
  std::vector<bool> downs, menuUps;
  std::vector<float> stick;
};

TEST(KeyboardController, EachKeyOfAButtonPressesItAndATapBetweenFramesIsStillAPress) {
  for (int key : {int{'p'}, int{' '}, engine::KeyCode::Return}) {
    SCOPED_TRACE(key);
    KeyboardRig rig;
    rig.frame();
    // Down and up again before the next frame.
    rig.input.setKey(key, true);
    rig.input.setKey(key, false);
    rig.frame();
    rig.frame();
    EXPECT_EQ(rig.downs, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(isPressed(0, P));
  }
}

TEST(KeyboardController, EscapeHoldsTheMenuButtonUntilReleased) {
  KeyboardRig rig;
  rig.input.setKey(engine::KeyCode::Escape, true);
  rig.frame();
  EXPECT_TRUE(isPressed(0, Menu));
  rig.frame();
  EXPECT_TRUE(isPressed(0, Menu));
  rig.input.setKey(engine::KeyCode::Escape, false);
  rig.frame();
  EXPECT_FALSE(isPressed(0, Menu));
  EXPECT_EQ(rig.menuUps, (std::vector<bool>{false, false, true}));
}

TEST(KeyboardController, TheArrowStickEasesToFullDeflectionAndBack) {
  KeyboardRig rig;
  rig.input.setKey(RightArrow, true);
  for (int i = 0; i < 6; ++i) rig.frame();
  rig.input.setKey(RightArrow, false);
  for (int i = 0; i < 6; ++i) rig.frame();
  // 16 units a second at 60 frames: 4 frames up to the stop, 4 back.
  const std::vector<float> expected{16.0f / 60, 32.0f / 60, 48.0f / 60, 1.0f, 1.0f, 1.0f,
                                    44.0f / 60, 28.0f / 60, 12.0f / 60, 0.0f, 0.0f, 0.0f};
  ASSERT_EQ(rig.stick.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(rig.stick[i], expected[i], 1e-5f) << "frame " << i;
}

TEST(KeyboardController, RollKeysFlickTheStickFullyAcross) {
  for (auto [key, first] : {std::pair{int{'z'}, 1.0f}, std::pair{int{'c'}, -1.0f}}) {
    SCOPED_TRACE(key);
    KeyboardRig rig;
    rig.input.setKey(key, true);
    rig.input.setKey(key, false);
    rig.frame();
    rig.frame();
    rig.frame();
    // Full to one side, full to the other the next frame, then easing home.
    EXPECT_EQ(rig.stick[0], first);
    EXPECT_EQ(rig.stick[1], -first);
    EXPECT_NEAR(rig.stick[2], -first * (1.0f - 16.0f / 60), 1e-5f);
  }
}

}  // namespace
