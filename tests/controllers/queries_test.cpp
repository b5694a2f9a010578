// Queries: the dead-zone rules and stick angles (pure and through a slot), the
// trigger threshold, the trigger range of the generic pads, the D-pad
// fall-backs, and the neutral answers for players without a slot.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/controllers/controller_rig.h"

namespace {

using D = DeadzoneType;

// One row says what must come out for a stick at (x, y) under a rule and radius. The rows are used
// twice, straight on the static functions and through a pad, so a changed row has to hold for
// both.
struct DeadzoneCase {
  DeadzoneType rule;
  float x, y, radius;
  float expectedX, expectedY;
};

const DeadzoneCase deadzoneCases[] = {
    {D::AxialClip, 0.2f, 0.9f, 0.25f, 0.0f, 0.9f},
    {D::AxialClip, -0.3f, 0.1f, 0.25f, -0.3f, 0.0f},
    {D::AxialClip, 0.25f, -0.25f, 0.25f, 0.25f, -0.25f},  // on the edge stays
    {D::CircularClip, 0.1f, 0.2f, 0.25f, 0.0f, 0.0f},     // 0.05 < 0.0625
    {D::CircularClip, 0.2f, 0.2f, 0.25f, 0.2f, 0.2f},
    {D::CircularClip, 0.0f, 0.9f, 0.25f, 0.0f, 0.9f},
    {D::CircularClip, 0.5f, 0.0f, 0.5f, 0.5f, 0.0f},  // on the edge stays
    {D::CircularMap, 0.3f, 0.4f, 0.25f, 0.2f, 0.2666667f},
    {D::CircularMap, 0.6f, 0.8f, 0.25f, 0.6f, 0.8f},
    {D::CircularMap, 0.1f, 0.1f, 0.25f, 0.0f, 0.0f},
    {D::CircularMap, -0.6f, 0.0f, 0.0f, -0.6f, 0.0f},
    // Past full length the stick keeps growing: length (1.2 - 0.25) / 0.75.
    {D::CircularMap, 1.2f, 0.0f, 0.25f, 1.2666667f, 0.0f},
    // No dead zone and a stick at rest: no direction, no NaN.
    {D::CircularMap, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
};

glm::vec2 applyRule(const DeadzoneCase& c) {
  switch (c.rule) {
    case D::AxialClip: return KivoInput::CheckDeadzoneAxial(c.x, c.y, c.radius);
    case D::CircularClip: return KivoInput::CheckDeadzoneCircular(c.x, c.y, c.radius);
    case D::CircularMap: return KivoInput::CheckDeadzoneRescaled(c.x, c.y, c.radius);
  }
  // A rule without a branch above ends here. NaN is near no number, so EXPECT_NEAR fails for it
  // instead of passing by chance.
  return {NAN, NAN};
}

// Degrees run counter-clockwise from the positive x axis, and -1 stands for a stick at rest, since
// 0 already means right.
struct AngleCase {
  float x, y, degrees;
};

// k = 57.2957764, the single-precision radians-to-degrees factor.
constexpr float k = 57.2957764f;
// atan2 gives negative angles below the x axis, and those get 360 added: (0.5, -0.2) is about
// -21.8, so 338.2. The uneven rows are computed in float, in the same order as the angle must be,
// because they are compared exactly.
const AngleCase angleCases[] = {
    {0.0f, 0.0f, -1.0f},   {1.0f, 0.0f, 0.0f},    {0.0f, 1.0f, 90.0f},    {-1.0f, 0.0f, 180.0f},
    {0.0f, -1.0f, 270.0f}, {-1.0f, -1.0f, 225.0f}, {1.0f, -1.0f, 315.0f}, {-1.0f, 1.0f, 135.0f},
    {1.0f, 1.0f, 45.0f},   {0.1f, 0.5f, std::atan2(0.5f, 0.1f) * k},
    {0.5f, -0.2f, std::atan2(-0.2f, 0.5f) * k + 360.0f},
};

TEST(Deadzones, RulesGiveTheirValues) {
  for (const DeadzoneCase& c : deadzoneCases) {
    const glm::vec2 result = applyRule(c);
    EXPECT_NEAR(result.x, c.expectedX, 1e-6f) << static_cast<int>(c.rule) << " " << c.x << "," << c.y;
    EXPECT_NEAR(result.y, c.expectedY, 1e-6f) << static_cast<int>(c.rule) << " " << c.x << "," << c.y;
  }
}

TEST(Deadzones, AnglesUseTheSinglePrecisionFactor) {
  for (const AngleCase& c : angleCases) {
    // Exact equality on purpose: a tolerance would hide the last-bit differences that the checks
    // below are about.
    EXPECT_EQ(KivoInput::CalculateJoystickAngle({c.x, c.y}), c.degrees) << c.x << "," << c.y;
  }
  // Rounding 180 / pi to single precision, or working in double, lands a few
  // bits away here.
  const float viaDouble = static_cast<float>(std::atan2(0.5, 0.1) * 180.0 / std::numbers::pi);
  // The double quotient rounds to about 57.2957802, the next float above k, so this product
  // differs from the expected one in its last bits.
  const float viaRoundedFactor = std::atan2(0.5f, 0.1f) * static_cast<float>(180.0 / std::numbers::pi);
  EXPECT_NE(KivoInput::CalculateJoystickAngle({0.1f, 0.5f}), viaDouble);
  EXPECT_NE(KivoInput::CalculateJoystickAngle({0.1f, 0.5f}), viaRoundedFactor);
}

// One XBOX360_ANDROID pad: sticks on axes 1 to 4 (y inverted), D-pad on 5
// and 6 (y inverted), triggers on 7 and 8.
class PadQueries : public testing::Test {
 protected:
  // The pad gets its slot in the frame after it is attached. Without that frame, P01 would give
  // the neutral answers and the tests below would fail.
  void SetUp() override {
    KivoInput::SetSinglePlayerSecure(false);
    rig.attach({"Controller (XBOX 360 For Windows)"});
    rig.frame();
  }
  // Callers give y with up as positive. Sending -y cancels the pad's inversion, so the tables can
  // be used here as they stand.
  void stick(float x, float y) {
    rig.axis(1, 1, x);
    rig.axis(1, 2, -y);
  }
  void rightStick(float x, float y) {
    rig.axis(1, 3, x);
    rig.axis(1, 4, -y);
  }
  void dpad(float x, float y) {
    rig.axis(1, 5, x);
    rig.axis(1, 6, -y);
  }
  glm::vec2 joystick(KivoJoystick which) { return KivoInput::GetJoystick(which, KivoPlayer::P01); }

  ControllerRig rig;
};

TEST_F(PadQueries, SticksFollowTheConfiguredRule) {
  for (const DeadzoneCase& c : deadzoneCases) {
    KivoInput::SetDeadzone(c.rule, c.radius);
    // No frame runs between setting an axis and reading it: stick queries see the axis as it is
    // now.
    stick(c.x, c.y);
    rightStick(c.x, c.y);
    for (const KivoJoystick which : {KivoJoystick::LeftStick, KivoJoystick::RightStick}) {
      EXPECT_NEAR(joystick(which).x, c.expectedX, 1e-6f) << static_cast<int>(c.rule) << " " << c.x << "," << c.y;
      EXPECT_NEAR(joystick(which).y, c.expectedY, 1e-6f) << static_cast<int>(c.rule) << " " << c.x << "," << c.y;
    }
  }
  for (const AngleCase& c : angleCases) {
    // With a radius of 0 the clip passes the stick through untouched, so the angle is taken from
    // the very numbers in the table and can be compared exactly.
    KivoInput::SetDeadzone(D::CircularClip, 0.0f);
    stick(c.x, c.y);
    EXPECT_EQ(KivoInput::GetJoystickAngle(KivoJoystick::LeftStick, KivoPlayer::P01), c.degrees) << c.x << "," << c.y;
  }
}

// This test sets no dead zone, so it holds only if settings made by other tests are gone when it
// starts.
TEST_F(PadQueries, DefaultRuleIsCircularClipOfAQuarter) {
  stick(0.1f, 0.2f);
  EXPECT_EQ(joystick(KivoJoystick::LeftStick), glm::vec2(0.0f, 0.0f));
  // Length about 0.283, just outside the quarter. The unchanged result also rules out the other
  // two rules: AxialClip would zero both axes, and CircularMap would shrink them to about 0.03.
  stick(0.2f, 0.2f);
  EXPECT_EQ(joystick(KivoJoystick::LeftStick), glm::vec2(0.2f, 0.2f));
  dpad(0.1f, -0.2f);
  EXPECT_EQ(joystick(KivoJoystick::DPad), glm::vec2(0.0f, 0.0f));
}

// At (1, 1) the length 1.414 maps to (1.414 - 0.25) / 0.75 = 1.552, about 1.098 on each axis. The
// stick keeps that, while the D-pad is held to 1.
TEST_F(PadQueries, CircularMapClampsTheDpadButNotTheSticks) {
  KivoInput::SetDeadzone(D::CircularMap, 0.25f);
  stick(1.0f, 1.0f);
  dpad(-1.0f, 1.0f);
  const glm::vec2 left = joystick(KivoJoystick::LeftStick);
  EXPECT_GT(left.x, 1.0f);
  EXPECT_NEAR(glm::length(left), (std::sqrt(2.0f) - 0.25f) / 0.75f, 1e-5f);
  // The clamp works on each axis, not on the length: the result is still 1.414 long.
  EXPECT_EQ(joystick(KivoJoystick::DPad), glm::vec2(-1.0f, 1.0f));
  dpad(-0.6f, 0.8f);  // length 1: no clamping needed
  EXPECT_NEAR(joystick(KivoJoystick::DPad).x, -0.6f, 1e-6f);
  EXPECT_NEAR(joystick(KivoJoystick::DPad).y, 0.8f, 1e-6f);
}

TEST_F(PadQueries, TriggersApplyTheThreshold) {
  struct TriggerCase {
    DeadzoneType rule;
    float raw, expected;
  };
  // CircularMap rescales a trigger as it does a stick, but with the threshold in place of the
  // radius: (0.55 - 0.1) / (1 - 0.1) = 0.5. The other two rules pass the raw value on.
  const TriggerCase cases[] = {
      {D::CircularMap, 0.55f, 0.5f},   {D::CircularMap, 0.09f, 0.0f}, {D::CircularMap, 1.0f, 1.0f},
      {D::CircularClip, 0.55f, 0.55f}, {D::AxialClip, 0.3f, 0.3f},    {D::CircularClip, 0.09f, 0.0f},
      {D::CircularClip, 0.1f, 0.1f},  // exactly at the threshold: passes
  };
  KivoInput::SetTriggerThreshold(0.1f);
  for (const TriggerCase& c : cases) {
    // The radius of 0.25 has no say over triggers: 0.1 still passes under CircularClip. Setting
    // the dead zone leaves the trigger threshold alone.
    KivoInput::SetDeadzone(c.rule, 0.25f);
    rig.axis(1, 7, c.raw);
    rig.axis(1, 8, c.raw);
    EXPECT_NEAR(KivoInput::GetTrigger(KivoTrigger::Left, KivoPlayer::P01), c.expected, 1e-6f) << c.raw;
    EXPECT_NEAR(KivoInput::GetTrigger(KivoTrigger::Right, KivoPlayer::P01), c.expected, 1e-6f) << c.raw;
  }
  // 2 names neither trigger. Both axes still stand at 0.1, which would pass, so the 0 comes from
  // the unknown value.
  EXPECT_EQ(KivoInput::GetTrigger(static_cast<KivoTrigger>(2), KivoPlayer::P01), 0.0f);
}

// The trigger buttons need a pull past the threshold; at it they are not held.
TEST_F(PadQueries, TriggerButtonsAreHeldOnlyPastTheThreshold) {
  struct PullCase {
    float raw;
    bool held;
  };
  // 0.5 and 0.5625 are exact in binary, so the row at the threshold tests the comparison and not
  // rounding. GetTrigger differs here: it lets a value at the threshold through.
  const PullCase cases[] = {{0.0f, false}, {0.5f, false}, {0.5625f, true}, {1.0f, true}};
  KivoInput::SetTriggerThreshold(0.5f);
  for (const PullCase& c : cases) {
    rig.axis(1, 7, c.raw);
    rig.axis(1, 8, c.raw);
    EXPECT_EQ(KivoInput::GetButton(KivoButton::LT, KivoPlayer::P01), c.held) << c.raw;
    EXPECT_EQ(KivoInput::GetButton(KivoButton::RT, KivoPlayer::P01), c.held) << c.raw;
  }
}

// A desktop layout maps nothing here: whatever is pressed, its triggers and
// D-pad read still (its trigger buttons have no entry either).
TEST(DesktopLayouts, TriggersAndDpadOfAnUnmappedPadReadStill) {
  ControllerRig rig(engine::RuntimePlatform::MacOS);
  KivoInput::SetSinglePlayerSecure(false);
  rig.attach({"PLAYSTATION(R)3 CONTROLLER"});
  rig.frame();
  // Without this check the zeros below could just as well come from a pad that was never found.
  ASSERT_EQ(KivoInput::GetControllerType(KivoPlayer::P01), KivoMapType::PS3_OSX);
  // Everything is pressed and pushed, so a layout entry on one of these inputs would show up as a
  // reading other than 0.
  for (int button = 0; button < 20; ++button) rig.button(1, button, true);
  for (int axis = 1; axis <= 8; ++axis) rig.axis(1, axis, 1.0f);
  rig.frame();
  for (const KivoAxis axis : {KivoAxis::LT, KivoAxis::RT, KivoAxis::DX, KivoAxis::DY}) {
    EXPECT_EQ(KivoInput::GetAxis(axis, KivoPlayer::P01), 0.0f) << static_cast<int>(axis);
  }
}

// The trigger's raw range of -1 to 1 is read as (raw + 1) / 2. An axis that has not moved yet
// reports 0, which would look like a half pull, so the answer stays 0 until the first movement.
TEST(TriggerRange, GenericPadReadsZeroUntilItsTriggerFirstMoves) {
  ControllerRig rig;
  KivoInputTestAccess::expectKivoBluetoothPads();
  KivoInput::SetSinglePlayerSecure(false);
  rig.attach({"BT HID"});
  rig.frame();
  ASSERT_EQ(KivoInput::GetControllerType(KivoPlayer::P01), KivoMapType::Generic_ANDROID);

  // Axis 6 is its left trigger, axis 3 its right.
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LT, KivoPlayer::P01), 0.0f);
  rig.frame();
  // A false half pull at the start would show up here as a press.
  EXPECT_FALSE(KivoInput::GetButtonDown(KivoButton::LT, KivoPlayer::P01));
  rig.axis(1, 6, -1.0f);
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LT, KivoPlayer::P01), 0.0f);
  rig.axis(1, 6, 0.0f);
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LT, KivoPlayer::P01), 0.5f);
  rig.axis(1, 6, 1.0f);
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LT, KivoPlayer::P01), 1.0f);
  // Each trigger has its own start flag.
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::RT, KivoPlayer::P01), 0.0f);

  // Nothing clears the flag again, not even a reset of the input.
  KivoInput::ResetInput();
  // The reset puts the axis back to 0, and with the flag still set that reads as (0 + 1) / 2. A
  // cleared flag would give 0.
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LT, KivoPlayer::P01), 0.5f);
}

// This pad's D-pad is four buttons, so DX and DY are made from them. Opposite buttons held
// together do not cancel out: left wins over right, and down over up.
TEST(DpadFallback, ButtonPadsAnswerTheNegativeDirectionFirst) {
  ControllerRig rig;
  KivoInput::SetSinglePlayerSecure(false);
  rig.attach({"KIVO GAME CONTROLLER"});
  rig.frame();
  const auto dx = [] { return KivoInput::GetAxis(KivoAxis::DX, KivoPlayer::P01); };
  const auto dy = [] { return KivoInput::GetAxis(KivoAxis::DY, KivoPlayer::P01); };
  EXPECT_EQ(dx(), 0.0f);
  rig.button(1, 11, true);  // right
  rig.frame();
  EXPECT_EQ(dx(), 1.0f);
  rig.button(1, 10, true);  // left as well
  rig.frame();
  EXPECT_EQ(dx(), -1.0f);
  rig.button(1, 8, true);  // up
  rig.frame();
  EXPECT_EQ(dy(), 1.0f);
  rig.button(1, 9, true);  // down as well
  rig.frame();
  EXPECT_EQ(dy(), -1.0f);
  // The length 1.414 lies well outside the default dead zone, so the pair passes unchanged, and
  // its angle is -135 + 360 = 225.
  EXPECT_EQ(KivoInput::GetJoystick(KivoJoystick::DPad, KivoPlayer::P01), glm::vec2(-1.0f, -1.0f));
  EXPECT_EQ(KivoInput::GetJoystickAngle(KivoJoystick::DPad, KivoPlayer::P01), 225.0f);
}

// Players without a slot: None, P11, beyond the joysticks found, and before any check.
TEST(NeutralAnswers, PlayersWithoutASlotReadNothing) {
  ControllerRig rig;
  const auto expectNeutral = [](KivoPlayer who) {
    EXPECT_EQ(KivoInput::GetAxis(KivoAxis::LX, who), 0.0f);
    EXPECT_FALSE(KivoInput::GetButton(KivoButton::P, who));
    EXPECT_FALSE(KivoInput::GetButtonDown(KivoButton::DU, who));
    EXPECT_FALSE(KivoInput::GetButtonUp(KivoButton::LT, who));
    EXPECT_EQ(KivoInput::GetJoystick(KivoJoystick::LeftStick, who), glm::vec2(0.0f, 0.0f));
    // -1 as for a stick at rest; 0 would mean pointing right.
    EXPECT_EQ(KivoInput::GetJoystickAngle(KivoJoystick::RightStick, who), -1.0f);
    EXPECT_EQ(KivoInput::GetTrigger(KivoTrigger::Right, who), 0.0f);
    EXPECT_EQ(KivoInput::GetControllerName(who), "No controller found!");
    EXPECT_EQ(KivoInput::GetControllerType(who), KivoMapType::None);
  };
  // No pad is attached and no frame has run, so even P01 has no slot yet.
  expectNeutral(KivoPlayer::P01);
  EXPECT_FALSE(KivoInput::GetControllerConnection());

  rig.attach({"Controller (XBOX 360 For Windows)"});
  rig.frame();
  // All ten joysticks are driven although one pad is attached, so the neutral answers below come
  // from the missing slot and not from still inputs.
  for (int joystick = 1; joystick <= 10; ++joystick) {
    for (int axis = 1; axis <= 8; ++axis) rig.axis(joystick, axis, 0.9f);
    for (int button = 0; button < 20; ++button) rig.button(joystick, button, true);
  }
  rig.frame();
  EXPECT_TRUE(KivoInput::GetControllerConnection());
  // Shows that the input does reach P01; otherwise the neutral checks below would prove nothing.
  ASSERT_TRUE(KivoInput::GetButton(KivoButton::P, KivoPlayer::P01));
  expectNeutral(KivoPlayer::None);
  expectNeutral(KivoPlayer::P02);
  expectNeutral(KivoPlayer::P11);
  expectNeutral(static_cast<KivoPlayer>(12));
  // From here the player has a slot but the question has no answer: SYSTEM reads false with
  // buttons 0 to 19 all held, and values outside the enums get the neutral answer too.
  EXPECT_FALSE(KivoInput::GetButton(KivoButton::SYSTEM, KivoPlayer::P01));
  EXPECT_EQ(KivoInput::GetJoystick(static_cast<KivoJoystick>(3), KivoPlayer::P01), glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(KivoInput::GetAxis(static_cast<KivoAxis>(8), KivoPlayer::P01), 0.0f);
  EXPECT_FALSE(KivoInput::GetButton(static_cast<KivoButton>(17), KivoPlayer::P01));
}

}  // namespace
