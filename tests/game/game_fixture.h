// A fixture for tests that play the game's scenes: the console's JVM under
// the JNI check (the game hides the cursor through the console's controller
// class), an engine with the game's build list and the callback receiver
// that drives the platform input (made as the preload scene makes it, for
// tests that start at a later scene), controller feeding
// through the native input library, and frame stepping with an exact frame
// length.
#pragma once

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "console/ndk/kivo_ndk_feed.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/input/kivo_input.h"
#include "scenes/build_list.h"
#include "scenes/scene_kit.h"
#include "tests/support/jvm_test.h"
#include "tests/support/plugin_shutdown.h"
#include "tests/support/temporary_folder.h"

class GameFixture : public kivo::testing::JvmTest {
 protected:
  // 1/64 s is exact in binary, so 0.25 s is exactly 16 frames.
  static constexpr double FRAME = 1.0 / 64.0;

  GameFixture() {
    registerGameScenes(engine);
    scene_kit::addCallbackReceiver(engine);
    // The library's devices live for the process: each case starts with
    // fresh ones, no axis or key left over from an earlier case.
    for (int device = 0; device < 4; ++device) {
      kivo_ndk_detach_device(device);
      kivo_ndk_attach_device(device);
    }
  }

  // The JVM boots once per process and keeps this path; each case empties it
  // at its start and takes it away at its end.
  std::vector<std::string> systemProperties() const override {
    return {"kivo.console.dataDir=" + dataFolder.path().string()};
  }
  void SetUp() override {
    JvmTest::SetUp();
    console::host::JvmHost::deliverMessagesTo(&engine);
  }
  // The plugin ends with the case, as at the game's exit: a later case of the
  // process starts it again from down, and none of its threads writes the
  // data folder once it goes.
  void TearDown() override {
    kivo::testing::shutDownPlugin();
    console::host::JvmHost::deliverMessagesTo(nullptr);
    JvmTest::TearDown();
  }

  // Loads between frames, before the next step.
  void loadScene(int buildIndex) { engine.loadSceneNow(buildIndex); }

  // Controller of native device 0 … 3 (game player device + 1); the change is
  // seen from the next frame on.
  static void press(int device, int keyCode) { kivo_ndk_key_down(device, keyCode); }
  static void release(int device, int keyCode) { kivo_ndk_key_up(device, keyCode); }
  static void setAxis(int device, int axis, float value) { kivo_ndk_set_axis(device, axis, value); }
  // Down in the next frame, up in the one after.
  void tap(int device, int keyCode, double dt = FRAME) {
    press(device, keyCode);
    step(1, dt);
    release(device, keyCode);
    step(1, dt);
  }

  void step(int frames = 1, double dt = FRAME) {
    for (int i = 0; i < frames; ++i) engine.step(dt);
  }
  // As many whole frames as fit `seconds` (rounded to the nearest).
  void stepSeconds(double seconds, double dt = FRAME) { step(static_cast<int>(std::lround(seconds / dt)), dt); }

  template <class T>
  T* find() const {
    return engine.findFirst<T>();
  }

  kivo::testing::TemporaryFolder dataFolder{"kivo-game-test-"};
  std::shared_ptr<engine::CapturingLogSink> log = engine::Log::capture();
  engine::Engine engine;
};

// Controller codes the tests press.
namespace game_keys {
inline constexpr int P = 96, W = 97, M = 99, H = 100, L1 = 102, R1 = 103, L3 = 106, R3 = 107, MENU = 82;
inline constexpr int DPAD_UP = 19, DPAD_DOWN = 20, DPAD_LEFT = 21, DPAD_RIGHT = 22;
inline constexpr int AXIS_LS_X = 0, AXIS_LS_Y = 1, AXIS_RS_X = 11, AXIS_RS_Y = 14, AXIS_L2 = 17, AXIS_R2 = 18;
}  // namespace game_keys
