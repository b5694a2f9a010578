// The controller wrapper against the console's controller class: device names
// follow the native input library's devices, button data, the cursor switch,
// the names of the codes, and a class that lacks a method.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console/host/jvm_host.h"
#include "console/ndk/kivo_ndk_feed.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/input/debug_input.h"
#include "platform/input/kivo_controller.h"
#include "tests/support/jvm_test.h"

namespace {

using kivo::testing::fixtureJar;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using tv::kivo::console::api::DebugInput;
using tv::kivo::console::api::KivoController;

// These names come from plain tables, so the test needs no JVM. Each row asks for both names of
// one code, which also shows that a button's code is not taken for an axis or the other way round.
TEST(DebugInput, NamesTheControllersCodes) {
  struct Case {
    int code;
    const char* axis;
    const char* button;
  };
  // Codes without a name answer an empty string: 2 has neither name, and 108 lies just past the
  // last button listed here, 107.
  for (const Case& each : {Case{0, "AXIS_LS_X", ""}, Case{11, "AXIS_RS_X", ""}, Case{18, "AXIS_R2", ""},
                           Case{2, "", ""}, Case{19, "", "BUTTON_DPAD_UP"}, Case{21, "", "BUTTON_DPAD_LEFT"},
                           Case{22, "", "BUTTON_DPAD_RIGHT"}, Case{82, "", "BUTTON_MENU"}, Case{97, "", "BUTTON_W"},
                           Case{107, "", "BUTTON_R3"}, Case{108, "", ""}}) {
    EXPECT_EQ(DebugInput::DebugGetAxisName(each.code), each.axis) << each.code;
    EXPECT_EQ(DebugInput::DebugGetButtonName(each.code), each.button) << each.code;
  }
}

using ConsoleController = kivo::testing::JvmTest;

TEST_F(ConsoleController, NamesFollowTheDevicesOfTheNativeLibrary) {
  auto log = engine::Log::capture();
  // Nothing is attached for player 2 yet, so the answer is null; the empty log at the end shows
  // that this is not treated as an error.
  EXPECT_EQ(KivoController::getControllerByPlayer(2), nullptr);
  kivo_ndk_attach_named_device(2, "Kivo Gamepad");
  auto second = KivoController::getControllerByPlayer(2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getDeviceName(), "Kivo Gamepad");
  // A desktop name with a character beyond 16 bits and a stray byte.
  kivo_ndk_attach_named_device(2, "Pad \xc3\xa9\xf0\x9f\x8e\xae \xff!");
  // The wrapper made before the renaming reads the new name, so the name is not kept from the
  // first call. The bytes f0 9f 8e ae are one character that needs two 16-bit units in Java and
  // must come back whole, while the lone ff is not UTF-8 and comes back as the replacement
  // character, ef bf bd.
  EXPECT_EQ(second->getDeviceName(), "Pad é🎮 \xef\xbf\xbd!");
  kivo_ndk_detach_device(2);
  // A wrapper may outlive its device; it then answers an empty optional and logs nothing.
  EXPECT_EQ(second->getDeviceName(), std::nullopt);
  EXPECT_EQ(KivoController::getControllerByPlayer(2), nullptr);
  EXPECT_THAT(log->texts(engine::LogLevel::Error), IsEmpty()) << "no controller is no failure";
}

TEST_F(ConsoleController, ButtonDataAndTheCursor) {
  auto log = engine::Log::capture();
  auto p = KivoController::getButtonData(KivoController::BUTTON_P);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->buttonName(), "P");
  EXPECT_NE(p->buttonDrawable(), nullptr);
  // No button has the code 5, which gives null and the first of the two errors below. The
  // default-made ButtonData on the next line has no Java object behind it and gives the second.
  EXPECT_EQ(KivoController::getButtonData(5), nullptr);
  EXPECT_EQ(KivoController::ButtonData().buttonName(), std::nullopt);
  EXPECT_THAT(log->texts(engine::LogLevel::Error), ElementsAre("Failed to get ButtonData", "_instance is not initialized"));

  engine::Engine engine;
  // The engine has to be registered before the cursor is switched, since the request travels to it
  // as a message.
  console::host::JvmHost::deliverMessagesTo(&engine);
  KivoController::showCursor(false);
  // The request takes effect during a frame, so the screen is read after a step and not straight
  // after the call.
  engine.step(1.0 / 60);
  EXPECT_FALSE(engine.screen().cursorVisible());
  KivoController::showCursor(true);
  engine.step(1.0 / 60);
  EXPECT_TRUE(engine.screen().cursorVisible());
  // The engine is a local of this test, so the host must let go of it before it is destroyed at
  // the closing brace.
  console::host::JvmHost::deliverMessagesTo(nullptr);
}

class ControllerWithoutDeviceName : public kivo::testing::JvmTest {
 protected:
  std::vector<std::string> leadingJars() const override { return {fixtureJar("fixture-controller-without-device-name")}; }
};

TEST_F(ControllerWithoutDeviceName, LooksUpOnceAndStopsAtTheMissingMethod) {
  auto log = engine::Log::capture();
  auto controller = KivoController::getControllerByPlayer(0);
  EXPECT_NE(controller, nullptr) << "the method before the missing one works";
  EXPECT_EQ(controller->getDeviceName(), std::nullopt);
  EXPECT_EQ(KivoController::getButtonData(KivoController::BUTTON_P), nullptr);
  KivoController::showCursor(false);
  // The look-up goes through the methods in a fixed order and stops at getDeviceName, so the
  // identifiers after it stay null and their calls are refused one by one. The look-up failure
  // appears once for four operations, so it is not repeated.
  EXPECT_THAT(log->texts(engine::LogLevel::Error),
              ElementsAre("Failed to find getDeviceName method", "_jmGetDeviceName is not initialized",
                          "_jmGetButtonData is not initialized", "_jmShowCursor is not initialized"));
}

}  // namespace
