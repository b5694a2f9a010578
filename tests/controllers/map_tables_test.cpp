// The per-model tables through the queries: which engine axis each logical
// axis reads (and whether inverted), and how each logical button is answered.
#include <gtest/gtest.h>

#include <array>

#include "tests/controllers/controller_rig.h"

namespace {

using T = KivoMapType;
using B = KivoButton;

constexpr int Dash = -1;
constexpr int Event = -2;
constexpr int Esc = 27;

// One Android layout: a name that gives it, its engine axis per logical axis
// LX … DY (negative: inverted, 0: none) and its entry per button P … SYSTEM.
struct MapRow {
  const char* name;
  KivoMapType type;
  std::array<int, 8> axes;
  std::array<int, 17> buttons;
};

// clang-format off
const MapRow rows[] = {
  //                                                                    LX LY RX RY LT RT DX DY     P   M   H   W  LB  RB  L3  R3  LT     RT     DU     DD     DL     DR     START SELECT SYSTEM
  {"GameStick Controller 1",            T::GameStick_CONSOLE,         {1, -2, 3, -4, 0, 0, 5, -6}, { 0,  3,  4,  1,  6,  7, 13, 14, Dash,  Dash,  Event, Event, Event, Event, 11,   Esc,   Dash}},
  {"KIVO GAME CONTROLLER",              T::Kivo_CONSOLE,              {1, -2, 3, -4, 5, 6, 0, 0},  { 0,  1,  2,  3,  4,  5,  6,  7, Event, Event, 8,     9,     10,    11,    Dash, Dash,  Dash}},
  {"BT HID",                            T::Generic_ANDROID,           {1, -2, 4, -5, 6, 3, 0, 0},  { 0,  1,  2,  3,  4,  5,  6,  7, Event, Event, 8,     9,     10,    11,    Dash, Dash,  Dash}},
  {"Broadcom Bluetooth HID",            T::Broadcom_ANDROID,          {1, -2, 4, -5, 3, 6, 0, 0},  { 0,  1,  2,  3,  4,  5,  6,  7, Event, Event, 8,     9,     10,    11,    Dash, Dash,  Dash}},
  {"Moga Pro HID",                      T::MogaPro_ANDROID,           {1, -2, 3, 4, 8, 7, 5, 6},   { 0,  3,  4,  1,  6,  7, 13, 14, Event, Event, Event, Event, Event, Event, Dash, Dash,  Dash}},
  {"Sony PLAYSTATION(R)3 Controller",   T::PS3_ANDROID,               {1, -2, 3, -4, 5, 6, 0, 0},  {14, 15, 12, 13, 10, 11,  1,  2, 8,     9,     4,     6,     7,     5,     3,    Esc,   Dash}},
  {"Xbox 360 Wireless Receiver",        T::XBOX360_ANDROID_wireless,  {1, -2, 3, -4, 5, 6, 0, 0},  { 0,  3,  4,  1,  6,  7, 13, 14, Event, Event, Dash,  Dash,  Dash,  Dash,  11,   Esc,   Dash}},
  {"Controller (XBOX 360 For Windows)", T::XBOX360_ANDROID,           {1, -2, 3, -4, 7, 8, 5, -6}, { 0,  3,  4,  1,  6,  7, 13, 14, Event, Event, Event, Event, Event, Event, 11,   Esc,   Dash}},
  {"Some Unbranded Pad",                T::Unknown,                   {1, -2, 3, -4, 7, 8, 5, -6}, { 0,  3,  4,  1,  6,  7, 13, 14, Event, Event, Event, Event, Event, Event, Dash, Dash,  Dash}},
};
// clang-format on
constexpr int rowCount = static_cast<int>(std::size(rows));

// With XBOX360W_ANDROID_DPAD on, the wireless pad's D-pad reads these buttons.
int buttonEntry(const MapRow& row, int button, bool wirelessDpad) {
  constexpr int du = static_cast<int>(B::DU), dr = static_cast<int>(B::DR);
  if (wirelessDpad && row.type == T::XBOX360_ANDROID_wireless && button >= du && button <= dr) {
    return std::array{2, 3, 0, 1}[button - du];
  }
  return row.buttons[button];
}

// Distinct per joystick and axis, never 0.
float rawValue(int joystick, int axis) { return 0.1f * static_cast<float>(axis) + 0.01f * static_cast<float>(joystick); }

// Every row attached at once: row i is joystick i + 1.
class MapTables : public testing::Test {
 protected:
  void SetUp() override {
    KivoInputTestAccess::expectKivoBluetoothPads();  // "BT HID" stands for the generic layout
    KivoInput::SetSinglePlayerSecure(false);          // keep slot 0 on joystick 1
    std::vector<std::string> names;
    for (const MapRow& row : rows) names.emplace_back(row.name);
    rig.attach(names);
    rig.frame();
    for (int i = 0; i < rowCount; ++i) ASSERT_EQ(KivoInput::GetControllerType(player(i + 1)), rows[i].type);
  }

  ControllerRig rig;
};

TEST_F(MapTables, EachLogicalAxisReadsItsEngineAxis) {
  for (int joystick = 1; joystick <= rowCount; ++joystick) {
    for (int axis = 1; axis <= 8; ++axis) rig.axis(joystick, axis, rawValue(joystick, axis));
  }
  for (int i = 0; i < rowCount; ++i) {
    const MapRow& row = rows[i];
    for (int axis = 0; axis < 8; ++axis) {
      const int entry = row.axes[axis];
      float expected = 0.0f;  // no engine axis, and no fall-back held
      if (entry != 0) {
        expected = entry < 0 ? -rawValue(i + 1, -entry) : rawValue(i + 1, entry);
        const bool trigger = axis == static_cast<int>(KivoAxis::LT) || axis == static_cast<int>(KivoAxis::RT);
        if (trigger && (row.type == T::Generic_ANDROID || row.type == T::Broadcom_ANDROID)) {
          expected = (expected + 1.0f) * 0.5f;
        }
      }
      EXPECT_FLOAT_EQ(KivoInput::GetAxis(static_cast<KivoAxis>(axis), player(i + 1)), expected)
          << row.name << " axis " << axis;
    }
  }
}

// Joystick n holds button (b + n) mod 20, so a slot reading another joystick's
// buttons shows up; key 27 is the Escape key of the keyboard.
void checkKeyEntries(ControllerRig& rig, bool wirelessDpad) {
  KivoInput::XBOX360W_ANDROID_DPAD = wirelessDpad;
  for (int code = 0; code <= 20; ++code) {
    const auto held = [&](int joystick) { return code == 20 ? Esc : (code + joystick) % 20; };
    const auto press = [&](bool pressed) {
      if (code == 20) {
        rig.key(Esc, pressed);
      } else {
        for (int joystick = 1; joystick <= rowCount; ++joystick) rig.button(joystick, held(joystick), pressed);
      }
    };
    press(true);
    rig.frame();
    for (int i = 0; i < rowCount; ++i) {
      for (int button = 0; button < 17; ++button) {
        const bool expected = buttonEntry(rows[i], button, wirelessDpad) == held(i + 1);
        const auto b = static_cast<KivoButton>(button);
        EXPECT_EQ(KivoInput::GetButton(b, player(i + 1)), expected) << rows[i].name << " button " << button;
        EXPECT_EQ(KivoInput::GetButtonDown(b, player(i + 1)), expected) << rows[i].name << " button " << button;
        EXPECT_FALSE(KivoInput::GetButtonUp(b, player(i + 1)));
      }
    }
    press(false);
    rig.frame();
    for (int i = 0; i < rowCount; ++i) {
      for (int button = 0; button < 17; ++button) {
        const bool expected = buttonEntry(rows[i], button, wirelessDpad) == held(i + 1);
        const auto b = static_cast<KivoButton>(button);
        EXPECT_FALSE(KivoInput::GetButton(b, player(i + 1)));
        EXPECT_EQ(KivoInput::GetButtonUp(b, player(i + 1)), expected) << rows[i].name << " button " << button;
      }
    }
  }
}

TEST_F(MapTables, ButtonNumbersAndTheEscapeKeyAnswerThroughKeyCodes) { checkKeyEntries(rig, false); }

TEST_F(MapTables, WirelessDpadSwitchReadsTheDpadFromButtons) { checkKeyEntries(rig, true); }

// Event entries follow the logical axes; every other entry ignores them.
TEST_F(MapTables, EventEntriesFollowTheAxesForOneScan) {
  struct Drive {
    KivoButton button;
    KivoAxis axis;
    float logical;
  };
  const Drive drives[] = {{B::LT, KivoAxis::LT, 1.0f},  {B::RT, KivoAxis::RT, 1.0f}, {B::DU, KivoAxis::DY, 1.0f},
                          {B::DD, KivoAxis::DY, -1.0f}, {B::DL, KivoAxis::DX, -1.0f}, {B::DR, KivoAxis::DX, 1.0f}};
  for (const Drive& drive : drives) {
    // Released is 0, except on the triggers that rest at -1.
    const auto setAll = [&](bool pressed) {
      for (int i = 0; i < rowCount; ++i) {
        const int entry = rows[i].axes[static_cast<int>(drive.axis)];
        const bool trigger = drive.axis == KivoAxis::LT || drive.axis == KivoAxis::RT;
        const bool restsLow = trigger && (rows[i].type == T::Generic_ANDROID || rows[i].type == T::Broadcom_ANDROID);
        const float logical = pressed ? drive.logical : restsLow ? -1.0f : 0.0f;
        if (entry != 0) rig.axis(i + 1, entry < 0 ? -entry : entry, entry < 0 ? -logical : logical);
      }
    };
    const auto expected = [&](int i) { return rows[i].buttons[static_cast<int>(drive.button)] == Event; };

    setAll(true);
    rig.frame();
    for (int i = 0; i < rowCount; ++i) {
      EXPECT_EQ(KivoInput::GetButton(drive.button, player(i + 1)), expected(i)) << rows[i].name;
      EXPECT_EQ(KivoInput::GetButtonDown(drive.button, player(i + 1)), expected(i)) << rows[i].name;
    }
    rig.frame();
    for (int i = 0; i < rowCount; ++i) {
      EXPECT_EQ(KivoInput::GetButton(drive.button, player(i + 1)), expected(i)) << rows[i].name;
      EXPECT_FALSE(KivoInput::GetButtonDown(drive.button, player(i + 1))) << rows[i].name;
    }
    setAll(false);
    rig.frame();
    for (int i = 0; i < rowCount; ++i) {
      EXPECT_FALSE(KivoInput::GetButton(drive.button, player(i + 1))) << rows[i].name;
      EXPECT_EQ(KivoInput::GetButtonUp(drive.button, player(i + 1)), expected(i)) << rows[i].name;
    }
    rig.frame();
    for (int i = 0; i < rowCount; ++i) EXPECT_FALSE(KivoInput::GetButtonUp(drive.button, player(i + 1)));
  }
}

TEST(MapTableCodes, KeyCodesFollowTheJoystickNumber) {
  ControllerRig rig;
  KivoInput::SetSinglePlayerSecure(false);
  rig.attach({"KIVO GAME CONTROLLER", "PLAYSTATION(R)3 CONTROLLER", "Controller (XBOX 360 For Windows)"});
  rig.frame();
  rig.key(351, true);  // M of joystick 1
  rig.key(360, true);  // D-pad left of joystick 1
  rig.key(384, true);  // P of joystick 2: 330 + 40 + 14
  rig.key(27, true);   // Escape: SELECT of the third, whatever its number
  rig.frame();
  EXPECT_TRUE(KivoInput::GetButton(B::M, KivoPlayer::P01));
  EXPECT_TRUE(KivoInput::GetButton(B::DL, KivoPlayer::P01));
  EXPECT_EQ(KivoInput::GetAxis(KivoAxis::DX, KivoPlayer::P01), -1.0f);
  EXPECT_TRUE(KivoInput::GetButton(B::P, KivoPlayer::P02));
  EXPECT_TRUE(KivoInput::GetButton(B::SELECT, KivoPlayer::P03));
  EXPECT_TRUE(KivoInput::GetButton(B::SELECT, KivoPlayer::P02));
  EXPECT_FALSE(KivoInput::GetButton(B::SELECT, KivoPlayer::P01));
}

// A type without a layout reads no axis and no button, also when the slot had
// a layout before: the old names would read the new pad through the old table.
TEST(MapTableCodes, DesktopTypeAfterALayoutReadsNothing) {
  ControllerRig rig(engine::RuntimePlatform::Windows);
  KivoInput::SetSinglePlayerSecure(false);
  rig.attach({"Some Unbranded Pad"});
  rig.frame();
  ASSERT_EQ(KivoInput::GetControllerType(KivoPlayer::P01), T::Unknown);
  rig.attach({"Controller (XBOX 360 For Windows)"});
  rig.frame(3.5);
  ASSERT_EQ(KivoInput::GetControllerType(KivoPlayer::P01), T::XBox360_WIN);

  for (int axis = 1; axis <= 8; ++axis) rig.axis(1, axis, rawValue(1, axis));
  for (int button = 0; button < 20; ++button) rig.button(1, button, true);
  rig.key(Esc, true);
  rig.frame();
  for (int axis = 0; axis < 8; ++axis) {
    EXPECT_EQ(KivoInput::GetAxis(static_cast<KivoAxis>(axis), KivoPlayer::P01), 0.0f) << axis;
  }
  for (int button = 0; button < 17; ++button) {
    EXPECT_FALSE(KivoInput::GetButton(static_cast<KivoButton>(button), KivoPlayer::P01)) << button;
    EXPECT_FALSE(KivoInput::GetButtonDown(static_cast<KivoButton>(button), KivoPlayer::P01)) << button;
  }
}

}  // namespace
