// The platform input over the real native input library, found by name
// through the program's run path and fed as the host feeds it.
#include <gtest/gtest.h>

#include <vector>

#include "console/ndk/kivo_ndk_feed.h"
#include "platform/input/kivo_input.h"

namespace {

using KivoSDK::KivoInput;

// What the receiver does each frame.
void frame() {
  // The refresh has to come first: it copies the library's one-frame transitions, and the clear
  // then drops them there so the next refresh does not copy them again. The copy keeps them, which
  // is why reads after this function still see down and up. In the reverse order a press would
  // lose its down before it was stored.
  KivoInput::UpdateInputFrame();
  KivoInput::ClearButtonStates();
}

struct Read {
  bool held, down, up;
  bool operator==(const Read&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Read& r) {
  return out << "{held " << r.held << ", down " << r.down << ", up " << r.up << "}";
}

Read player(int playerNum, int button) {
  return {KivoInput::GetButton(playerNum, button), KivoInput::GetButtonDown(playerNum, button),
          KivoInput::GetButtonUp(playerNum, button)};
}

Read anyPlayer(int button) {
  return {KivoInput::GetButton(button), KivoInput::GetButtonDown(button),
          KivoInput::GetButtonUp(button)};
}

TEST(KivoInputNative, TransitionsReadableFromTheirRefreshUntilTheNext) {
  enum Feed { Nothing, Press, Release, PressAndRelease };
  struct Step {
    Feed feed;
    bool runFrame;
    Read expected;  // player 2, button P
  };
  // A press gives down for one frame and held until the release. A press and release between two
  // frames still report both transitions, with held false because the key is already up at the
  // refresh.
  const std::vector<Step> steps = {
      {Press, false, {false, false, false}},  // not refreshed yet: last frame's copy
      {Nothing, true, {true, true, false}},
      {Nothing, true, {true, false, false}},
      {Release, true, {false, false, true}},
      {Nothing, true, {false, false, false}},
      {PressAndRelease, true, {false, true, true}},
      {Nothing, true, {false, false, false}},
  };
  kivo_ndk_attach_device(2);
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    if (steps[i].feed == Press || steps[i].feed == PressAndRelease) kivo_ndk_key_down(2, 96);
    if (steps[i].feed == Release || steps[i].feed == PressAndRelease) kivo_ndk_key_up(2, 96);
    if (steps[i].runFrame) frame();
    EXPECT_EQ(player(2, 96), steps[i].expected);
    // Device 2 is the one device fed here, so the any-player answer has to equal player 2's while
    // player 1 stays neutral.
    EXPECT_EQ(anyPlayer(96), steps[i].expected);
    EXPECT_EQ(player(1, 96), (Read{false, false, false}));
  }
}

TEST(KivoInputNative, KeyboardKeysAreButtonsOfPlayerZero) {
  kivo_ndk_attach_device(1);
  kivo_ndk_keyboard_key_down(29);  // A
  kivo_ndk_keyboard_key_down(19);  // the up arrow, also the D-pad's code
  frame();
  EXPECT_EQ(player(0, 29), (Read{true, true, false}));
  EXPECT_TRUE(KivoInput::GetButton(29));
  EXPECT_FALSE(KivoInput::GetButton(1, 29));
  // Code 19 was fed to the keyboard alone, so a held answer for player 0 shows the key arriving
  // without any D-pad press.
  EXPECT_EQ(player(0, 19), (Read{true, true, false}));
  EXPECT_FALSE(KivoInput::GetButton(1, 19));
}

TEST(KivoInputNative, AxesOfFourDevices) {
  for (int device = 0; device < 4; ++device) {
    kivo_ndk_attach_device(device);
    // Multiples of 0.25 are exact in a float, so EXPECT_EQ can compare them; 0, 0.25, 0.5 and 0.75
    // also expose a mix-up between devices.
    kivo_ndk_set_axis(device, 0, 0.25f * static_cast<float>(device));
    kivo_ndk_set_axis(device, 14, -1.0f);
    kivo_ndk_set_axis(device, 2, 1.0f);  // not polled
  }
  frame();
  for (int device = 0; device < 4; ++device) {
    SCOPED_TRACE(device);
    EXPECT_EQ(KivoInput::GetAxis(device, 0), 0.25f * static_cast<float>(device));
    EXPECT_EQ(KivoInput::GetAxisRaw(device, 14), -1.0f);
    EXPECT_EQ(KivoInput::GetAxis(device, 2), 0.0f);
  }
  // A detach reaches the stored copy at the next refresh, hence the frame before the reads; device
  // 2 has to keep its value.
  kivo_ndk_detach_device(3);
  frame();
  EXPECT_EQ(KivoInput::GetAxis(3, 14), 0.0f);
  EXPECT_EQ(KivoInput::GetAxis(2, 14), -1.0f);
}

TEST(KivoInputNative, MouseWords) {
  // No frame is run in this test, because the mouse query asks the library directly instead of the
  // stored copy.
  kivo_ndk_set_mouse_word(0, KivoInput::KENDRO_MOUSE_BUTTON_RIGHT | KivoInput::KENDRO_BUTTON_8);
  kivo_ndk_set_mouse_word(4, 1919);
  kivo_ndk_set_mouse_word(5, 0);
  EXPECT_EQ(KivoInput::GetKendroMouseInfo(0), 2 | 128);
  EXPECT_EQ(KivoInput::GetKendroMouseInfo(4), 1919);
  EXPECT_EQ(KivoInput::GetKendroMouseInfo(5), 0);
}

TEST(KivoInputNative, EachMouseButtonIsOneBitOfTheWordInOrder) {
  const int buttons[] = {KivoInput::KENDRO_MOUSE_BUTTON_LEFT, KivoInput::KENDRO_MOUSE_BUTTON_RIGHT,
                         KivoInput::KENDRO_BUTTON_MIDDLE,     KivoInput::KENDRO_BUTTON_BACK,
                         KivoInput::KENDRO_BUTTON_FORWARD,    KivoInput::KENDRO_BUTTON_6,
                         KivoInput::KENDRO_BUTTON_7,          KivoInput::KENDRO_BUTTON_8};
  for (int held = 0; held < 8; ++held) {
    kivo_ndk_set_mouse_word(0, 1 << held);  // the device sets bit k while its button k + 1 is held
    const int word = KivoInput::GetKendroMouseInfo(0);
    for (int button = 0; button < 8; ++button) {
      // With held = 3 the word is 8 and only buttons[3], KENDRO_BUTTON_BACK, may match. All 64
      // pairs are checked, so a constant with a wrong or extra bit fails.
      EXPECT_EQ((word & buttons[button]) != 0, button == held) << "bit " << held << ", button " << button + 1;
    }
  }
}

}  // namespace
