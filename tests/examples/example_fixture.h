// A fixture for the example scenes' components: an engine whose frames start
// by refreshing the platform input as the callback receiver does, the four
// console controllers attached to the native input library, and stepping
// with an exact frame length.
#pragma once

#include <gtest/gtest.h>

#include "console/ndk/kivo_ndk_feed.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/input/kivo_input.h"

class ExampleFixture : public ::testing::Test {
 protected:
  ExampleFixture() {
    engine.addFrameStartHook([] {
      KivoSDK::KivoInput::UpdateInputFrame();
      KivoSDK::KivoInput::ClearButtonStates();
    });
    for (int device = 0; device < 4; ++device) kivo_ndk_attach_device(device);
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.step(dt);
  }
  // Down in the next frame, up in the one after.
  void tap(int device, int button) {
    kivo_ndk_key_down(device, button);
    step();
    kivo_ndk_key_up(device, button);
    step();
  }

  double dt = 1.0 / 64.0;
  std::shared_ptr<engine::CapturingLogSink> log = engine::Log::capture();
  engine::Engine engine;
};

namespace example_keys {
inline constexpr int P = 96, W = 97, M = 99, H = 100, L1 = 102, R1 = 103, L3 = 106, R3 = 107, MENU = 82;
inline constexpr int DPAD_UP = 19, DPAD_DOWN = 20, DPAD_LEFT = 21, DPAD_RIGHT = 22;
inline constexpr int AXIS_LS_X = 0, AXIS_LS_Y = 1, AXIS_RS_X = 11, AXIS_RS_Y = 14, AXIS_L2 = 17, AXIS_R2 = 18;
}  // namespace example_keys
