// The per-frame update driven through real frames: plug checks at their
// interval, slot creation and re-mapping, vacated slots, the event scan, the
// probe for player 1's joystick, and more joysticks than slots.
#include <gtest/gtest.h>

#include "tests/controllers/controller_rig.h"

namespace {

using T = KivoMapType;
using B = KivoButton;

const std::string xbox = "Controller (XBOX 360 For Windows)";  // XBOX360_ANDROID
const std::string xboxToo = "Microsoft X-Box 360 pad";         // the same layout
const std::string kivo = "KIVO GAME CONTROLLER";

TEST(PlugChecks, FirstCallChecksThenOnlyAfterTheInterval) {
  ControllerRig rig;
  KivoInput::SetSinglePlayerSecure(false);
  rig.attach({xbox});
  KivoInput::UpdateControllers();  // game time 0: checks all the same
  EXPECT_EQ(KivoInput::GetControllerType(KivoPlayer::P01), T::XBOX360_ANDROID);

  rig.attach({xbox, kivo});
  for (int halfSeconds = 1; halfSeconds <= 6; ++halfSeconds) {  // up to exactly 3 s
    rig.frame(0.5);
    EXPECT_EQ(KivoInput::GetControllerType(KivoPlayer::P02), T::None) << halfSeconds;
  }
  rig.frame(0.5);
  EXPECT_EQ(KivoInput::GetControllerType(KivoPlayer::P02), T::Kivo_CONSOLE);
  EXPECT_EQ(KivoInput::GetControllerName(KivoPlayer::P02), kivo);

  KivoInput::SetPlugCheckInterval(1.0f);
  rig.attach({xbox});
  rig.frame(0.5);
  rig.frame(0.5);
  EXPECT_EQ(KivoInput::GetControllerType(KivoPlayer::P02), T::Kivo_CONSOLE);
  rig.frame(0.5);
  EXPECT_EQ(KivoInput::GetControllerType(KivoPlayer::P02), T::None);
}

TEST(PlugChecks, HotPlugAddsAndVacatesSlotsBetweenChecks) {
  ControllerRig rig;
  KivoInput::SetSinglePlayerSecure(false);
  rig.attach({xbox, kivo});
  rig.frame();
  ASSERT_EQ(KivoInput::GetControllerType(KivoPlayer::P02), T::Kivo_CONSOLE);

  rig.attach({xbox});
  rig.axis(2, 1, 0.5f);
  rig.frame(3.5);
  EXPECT_EQ(KivoInput::GetControllerType(KivoPlayer::P01), T::XBOX360_ANDROID);
  EXPECT_EQ(KivoInput::GetControllerType(KivoPlayer::P02), T::None);
  EXPECT_EQ(KivoInput::GetControllerName(KivoPlayer::P02), "No controller found!");
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LX, KivoPlayer::P02), 0.0f);
  rig.button(2, 0, true);
  rig.frame();
  EXPECT_FALSE(KivoInput::GetButton(B::P, KivoPlayer::P02));

  // Back at its index with the same layout: the kept slot is reused unmapped,
  // so nothing resets the engine's input.
  rig.attach({xbox, kivo});
  rig.frame(3.5);
  EXPECT_EQ(KivoInput::GetControllerType(KivoPlayer::P02), T::Kivo_CONSOLE);
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LX, KivoPlayer::P02), 0.5f);
  EXPECT_TRUE(KivoInput::GetButton(B::P, KivoPlayer::P02));

  KivoInput::ResetInput();  // let go of everything
  rig.attach({});
  rig.frame(3.5);
  EXPECT_FALSE(KivoInput::GetControllerConnection());
  EXPECT_EQ(KivoInput::GetControllerType(KivoPlayer::P01), T::None);
}

TEST(PlugChecks, OnlyAChangeOfLayoutRemapsTheSlot) {
  ControllerRig rig;
  KivoInput::SetSinglePlayerSecure(false);
  rig.attach({xbox});
  rig.frame();
  rig.axis(1, 6, -1.0f);  // D-pad up, held across the checks below
  rig.frame();
  ASSERT_TRUE(KivoInput::GetButtonDown(B::DU, KivoPlayer::P01));

  // Another name of the same layout: the slot, its held state and the engine's
  // input are untouched, so no second press appears.
  rig.attach({xboxToo});
  rig.frame(3.5);
  EXPECT_EQ(KivoInput::GetControllerName(KivoPlayer::P01), xboxToo);
  EXPECT_TRUE(KivoInput::GetButton(B::DU, KivoPlayer::P01));
  EXPECT_FALSE(KivoInput::GetButtonDown(B::DU, KivoPlayer::P01));

  // A new layout: re-mapped, its flags cleared and the engine's axes reset.
  rig.attach({"Some Unbranded Pad"});
  rig.frame(3.5);
  EXPECT_EQ(KivoInput::GetControllerType(KivoPlayer::P01), T::Unknown);
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::DY, KivoPlayer::P01), 0.0f);
  EXPECT_FALSE(KivoInput::GetButton(B::DU, KivoPlayer::P01));
  EXPECT_FALSE(KivoInput::GetButtonUp(B::DU, KivoPlayer::P01));  // the new pad released nothing
  rig.axis(1, 6, -1.0f);
  rig.frame();
  EXPECT_TRUE(KivoInput::GetButtonDown(B::DU, KivoPlayer::P01));
}

// A pad whose trigger axis rests at -1 takes the slot of one whose trigger had
// moved: its trigger reads 0 until it first reports, as on a fresh slot.
struct TriggerHandover {
  const char* leaving;
  int leavingAxis;
  const char* arriving;
  KivoAxis trigger;
  int arrivingAxis;
};

void PrintTo(const TriggerHandover& handover, std::ostream* out) { *out << handover.leaving << " -> " << handover.arriving; }

class Remapping : public testing::TestWithParam<TriggerHandover> {};

TEST_P(Remapping, TheArrivingPadsTriggerIsNotStartedByTheLeavingOne) {
  const TriggerHandover& handover = GetParam();
  const KivoButton button = handover.trigger == KivoAxis::LT ? B::LT : B::RT;
  ControllerRig rig;
  KivoInputTestAccess::expectKivoBluetoothPads();
  KivoInput::SetSinglePlayerSecure(false);
  rig.attach({handover.leaving});
  rig.frame();
  rig.axis(1, handover.leavingAxis, 0.5f);
  rig.frame();
  ASSERT_NE(KivoInput::GetAxis(handover.trigger, KivoPlayer::P01), 0.0f);
  rig.axis(1, handover.leavingAxis, 0.0f);

  rig.attach({handover.arriving});
  rig.frame(3.5);
  ASSERT_EQ(KivoInput::GetControllerType(KivoPlayer::P01), T::Broadcom_ANDROID);
  rig.frame();
  EXPECT_EQ(KivoInput::GetAxis(handover.trigger, KivoPlayer::P01), 0.0f);
  EXPECT_FALSE(KivoInput::GetButton(button, KivoPlayer::P01));
  EXPECT_FALSE(KivoInput::GetButtonDown(button, KivoPlayer::P01));

  rig.axis(1, handover.arrivingAxis, -1.0f);  // its first report: at rest
  rig.frame();
  EXPECT_EQ(KivoInput::GetAxis(handover.trigger, KivoPlayer::P01), 0.0f);
  rig.axis(1, handover.arrivingAxis, 0.0f);
  rig.frame();
  EXPECT_EQ(KivoInput::GetAxis(handover.trigger, KivoPlayer::P01), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Pads, Remapping,
                         testing::Values(
                             // Another engine axis: the generic pad's left trigger is axis 6, Broadcom's 3.
                             TriggerHandover{"BT HID", 6, "Broadcom Bluetooth HID", KivoAxis::LT, 3},
                             // The same engine axis: both right triggers are axis 6.
                             TriggerHandover{"KIVO GAME CONTROLLER", 6, "Broadcom Bluetooth HID", KivoAxis::RT, 6}),
                         [](const auto& info) { return info.index == 0 ? "OtherAxis" : "SameAxis"; });

// Player 1 bound by the probe to joystick 3; a pad without a layout then takes
// slot 0: it reads nothing, neither its own joystick nor joystick 3.
TEST(Remapping, ALayoutlessPadReadsNoAxisOfThePadBefore) {
  ControllerRig rig(engine::RuntimePlatform::MacOS);
  rig.attach({"Some pad", "Some pad", "Some pad"});
  rig.frame();
  rig.axis(3, 1, 0.7f);
  rig.frame();
  ASSERT_EQ(KivoInput::GetAxis(KivoAxis::LX, KivoPlayer::P01), 0.7f);

  rig.attach({"PLAYSTATION(R)3 CONTROLLER", "Some pad", "Some pad"});
  rig.frame(3.5);
  ASSERT_EQ(KivoInput::GetControllerType(KivoPlayer::P01), T::PS3_OSX);
  for (const int joystick : {1, 3}) {
    for (int axis = 1; axis <= 8; ++axis) rig.axis(joystick, axis, 0.6f);
  }
  rig.frame();
  for (int axis = 0; axis < 8; ++axis) {
    EXPECT_EQ(KivoInput::GetAxis(static_cast<KivoAxis>(axis), KivoPlayer::P01), 0.0f) << axis;
  }
  EXPECT_EQ(KivoInput::GetJoystick(KivoJoystick::LeftStick, KivoPlayer::P01), glm::vec2(0.0f));
}

TEST(EventScan, DpadPressOnXbox360GivesExactlyOneDownEvent) {
  ControllerRig rig;
  KivoInput::SetSinglePlayerSecure(false);
  rig.attach({xbox});
  rig.frame();
  rig.axis(1, 6, -1.0f);  // the vertical D-pad axis is inverted: up
  int downs = 0, helds = 0, ups = 0;
  for (int frame = 0; frame < 30; ++frame) {
    rig.frame();
    downs += KivoInput::GetButtonDown(B::DU, KivoPlayer::P01);
    helds += KivoInput::GetButton(B::DU, KivoPlayer::P01);
    ups += KivoInput::GetButtonUp(B::DU, KivoPlayer::P01);
    EXPECT_FALSE(KivoInput::GetButton(B::DD, KivoPlayer::P01));
  }
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(helds, 30);
  EXPECT_EQ(ups, 0);
  rig.axis(1, 6, 0.0f);
  for (int frame = 0; frame < 30; ++frame) {
    rig.frame();
    downs += KivoInput::GetButtonDown(B::DU, KivoPlayer::P01);
    ups += KivoInput::GetButtonUp(B::DU, KivoPlayer::P01);
  }
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
}

TEST(EventScan, TriggerEventsUseTheThresholdAndStopWithoutScanning) {
  ControllerRig rig;
  KivoInput::SetSinglePlayerSecure(false);
  KivoInput::SetTriggerThreshold(0.2f);
  rig.attach({xbox});
  rig.frame();
  rig.axis(1, 8, 0.2f);  // right trigger, at the threshold: not held
  rig.frame();
  EXPECT_FALSE(KivoInput::GetButton(B::RT, KivoPlayer::P01));
  EXPECT_FALSE(KivoInput::GetButtonDown(B::RT, KivoPlayer::P01));
  rig.axis(1, 8, 0.25f);
  rig.frame();
  EXPECT_TRUE(KivoInput::GetButtonDown(B::RT, KivoPlayer::P01));
  EXPECT_FALSE(KivoInput::GetButtonDown(B::LT, KivoPlayer::P01));

  // Without the scan the last events stay as they were and no new ones come.
  KivoInput::SetContinuousScanning(false);
  rig.axis(1, 8, 0.0f);
  rig.frame();
  rig.frame();
  EXPECT_FALSE(KivoInput::GetButton(B::RT, KivoPlayer::P01));
  EXPECT_TRUE(KivoInput::GetButtonDown(B::RT, KivoPlayer::P01));
  EXPECT_FALSE(KivoInput::GetButtonUp(B::RT, KivoPlayer::P01));
}

TEST(EventScan, ResetInputClearsTheHeldStates) {
  ControllerRig rig;
  KivoInput::SetSinglePlayerSecure(false);
  rig.attach({xbox});
  rig.frame();
  rig.axis(1, 5, 1.0f);  // D-pad right
  rig.frame();
  ASSERT_TRUE(KivoInput::GetButtonDown(B::DR, KivoPlayer::P01));
  KivoInput::ResetInput();
  EXPECT_FALSE(KivoInput::GetButtonDown(B::DR, KivoPlayer::P01));
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::DX, KivoPlayer::P01), 0.0f);
  rig.axis(1, 5, 1.0f);  // still held after the reset: a new press
  rig.frame();
  EXPECT_TRUE(KivoInput::GetButtonDown(B::DR, KivoPlayer::P01));
}

// Four pads, only joystick 3 moves: player 1 is bound to it for good.
class Probe : public testing::TestWithParam<bool> {};

TEST_P(Probe, FindsTheJoystickWithInputAndKeepsIt) {
  const bool byButton = GetParam();
  ControllerRig rig;
  rig.attach({kivo, kivo, kivo, kivo});
  rig.frame();
  rig.frame();
  // Nothing moved: every joystick was tried, the last one stays bound.
  rig.axis(10, 1, 0.3f);
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LX, KivoPlayer::P01), 0.3f);
  rig.axis(10, 1, 0.0f);

  if (byButton) {
    rig.button(3, 2, true);  // H
  } else {
    rig.axis(3, 1, 0.4f);
  }
  rig.frame();
  if (byButton) {
    EXPECT_TRUE(KivoInput::GetButton(B::H, KivoPlayer::P01));
  } else {
    EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LX, KivoPlayer::P01), 0.4f);
  }
  rig.axis(3, 2, 0.7f);
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LY, KivoPlayer::P01), -0.7f);

  // Input elsewhere later moves nothing.
  rig.axis(1, 1, 0.9f);
  rig.button(1, 0, true);
  rig.frame();
  rig.frame(3.5);  // a check with the same layouts
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LY, KivoPlayer::P01), -0.7f);
  EXPECT_FALSE(KivoInput::GetButton(B::P, KivoPlayer::P01));
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LX, KivoPlayer::P02), 0.0f);
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LX, KivoPlayer::P03), byButton ? 0.0f : 0.4f);

  // A new layout in slot 0 takes it back to joystick 1, and no probe follows.
  rig.attach({xbox, kivo, kivo, kivo});
  rig.frame(3.5);
  rig.axis(3, 1, 0.4f);
  rig.frame();
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LX, KivoPlayer::P01), 0.0f);
  rig.axis(1, 1, 0.6f);
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LX, KivoPlayer::P01), 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Input, Probe, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Button" : "Axis"; });

// One pad listed, its input on whichever joystick number the system gave it:
// the probe binds player 1 to that joystick, the first one included.
class SinglePadProbe : public testing::TestWithParam<int> {};

TEST_P(SinglePadProbe, FindsThePadOnTheJoystickItsInputArrivesOn) {
  const int joystick = GetParam();
  ControllerRig rig;
  rig.attach({kivo});
  rig.frame();
  rig.frame();
  rig.axis(joystick, 1, 0.4f);
  rig.frame();
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LX, KivoPlayer::P01), 0.4f);
  EXPECT_EQ(KivoInput::GetControllerType(KivoPlayer::P01), T::Kivo_CONSOLE);
}

INSTANTIATE_TEST_SUITE_P(Joysticks, SinglePadProbe, testing::Values(1, 2, 7));

TEST(Probe, OffLeavesPlayerOneOnJoystickOne) {
  ControllerRig rig;
  KivoInput::SetSinglePlayerSecure(false);
  rig.attach({kivo, kivo, kivo});
  rig.frame();
  rig.axis(3, 1, 0.4f);
  rig.frame();
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LX, KivoPlayer::P01), 0.0f);
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LX, KivoPlayer::P03), 0.4f);
}

// The slots hold ten: the first ten joysticks are mapped, the rest ignored.
TEST(Slots, MoreThanTenJoysticksMapTheFirstTen) {
  ControllerRig rig;
  std::vector<std::string> names(10, kivo);
  names.push_back(xbox);
  names.push_back("twelfth");
  rig.attach(names);
  rig.frame();
  rig.frame();
  for (int number = 1; number <= 10; ++number) EXPECT_EQ(KivoInput::GetControllerType(player(number)), T::Kivo_CONSOLE);
  EXPECT_EQ(KivoInput::GetControllerType(KivoPlayer::P11), T::None);
  EXPECT_EQ(KivoInput::GetControllerName(KivoPlayer::P11), "No controller found!");
  EXPECT_EQ(KivoInput::GetControllerName(KivoPlayer::P10), kivo);
  rig.axis(10, 1, 0.5f);
  rig.frame();
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LX, KivoPlayer::P10), 0.5f);
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LX, KivoPlayer::P11), 0.0f);
}

}  // namespace
