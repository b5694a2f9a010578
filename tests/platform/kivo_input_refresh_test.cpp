// The refresh against a recording library: which native calls it makes and in
// what order, where each answer is stored, and the keyboard pass.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/kivo_input.h"
#include "platform/input/kivo_sdk_statics.h"
#include "tests/platform/recording_ndk_fixture.h"

namespace {

using KivoSDK::KivoInput;

// Call indexes start at 0, so 0 to 179 belong to the controller pass and the remaining 228 of the
// 408 to the keyboard pass. A change in the number of controller calls has to be made here too, or
// the D-pad test splits the passes in the wrong place.
constexpr int32_t ControllerCalls = 180;  // the calls before the keyboard pass

// One fixed answer per entry, device and code, distinct enough to tell them apart.
float answerFor(RecordedCall call, int32_t) {
  const int32_t device = call.first, code = call.second;
  switch (call.entry) {
    // The added 0.5 keeps every axis answer away from the neutral 0, even for device 0, axis 0.
    // Axis codes stay below 100, so no two devices share a value: device 2, axis 17 gives 217.5.
    case RECORDED_GET_AXIS: return static_cast<float>(device * 100 + code) + 0.5f;
    // Different divisors make the three button answers disagree, so a swapped entry shows. Device
    // 1, code 96 sums to 97: held is 1, down is 0 (97 % 3 = 1) and up is 0 (97 % 5 = 2).
    case RECORDED_IS_PRESSED: return static_cast<float>((device + code) % 2);
    case RECORDED_IS_PRESSED_DOWN: return static_cast<float>((device + code) % 3 == 0);
    case RECORDED_IS_PRESSED_UP: return static_cast<float>((device + code) % 5 == 1);
    default: return 0.0f;
  }
}

float answerOne(RecordedCall, int32_t) { return 1.0f; }

TEST(KivoInputRefresh, Makes408CallsInOrderEveryFrame) {
  const RecordingNdk ndk(RECORDING_NDK_PATH);
  const std::vector<RecordedCall> oneRefresh = expectedRefreshCalls();
  // Checks the expected list itself first, so a list that lost entries cannot agree with a refresh
  // that lost the same ones.
  ASSERT_EQ(oneRefresh.size(), 408u);

  KivoInput::UpdateInputFrame();
  EXPECT_THAT(ndk.calls(), ::testing::ElementsAreArray(oneRefresh));
  // Dropping the first frame's calls lets the second be compared alone; it has to repeat the full
  // sequence, with nothing skipped because it was already asked.
  ndk.reset();
  KivoInput::UpdateInputFrame();
  EXPECT_THAT(ndk.calls(), ::testing::ElementsAreArray(oneRefresh));
}

TEST(KivoInputRefresh, StoresEachAnswerForItsPlayerAndCode) {
  const RecordingNdk ndk(RECORDING_NDK_PATH);
  ndk.setAnswer(answerFor);
  KivoInput::UpdateInputFrame();

  for (const RecordedCall& call : expectedRefreshCalls()) {
    SCOPED_TRACE(::testing::PrintToString(call));
    const int32_t player = call.first, code = call.second;
    // answerFor ignores the call index, so 0 will do here. It also means the D-pad codes of player
    // 0, asked in both passes, get the same answer twice, and which pass wins does not matter in
    // this test.
    const float answer = answerFor(call, 0);
    switch (call.entry) {
      case RECORDED_GET_AXIS:
        EXPECT_EQ(KivoInput::GetAxis(player, code), answer);
        EXPECT_EQ(KivoInput::GetAxisRaw(player, code), answer);
        break;
      case RECORDED_IS_PRESSED: EXPECT_EQ(KivoInput::GetButton(player, code), answer != 0); break;
      case RECORDED_IS_PRESSED_DOWN:
        EXPECT_EQ(KivoInput::GetButtonDown(player, code), answer != 0);
        break;
      case RECORDED_IS_PRESSED_UP:
        EXPECT_EQ(KivoInput::GetButtonUp(player, code), answer != 0);
        break;
    }
  }
  // Codes that are never asked read neutral although the library would say
  // otherwise: keyboard keys of other players, start (108), axis 2, L2 as a button (104).
  ASSERT_NE(answerFor({RECORDED_IS_PRESSED_DOWN, 1, 29}, 0), 0.0f);
  EXPECT_FALSE(KivoInput::GetButtonDown(1, 29));
  // Looping over the players matters because answerFor is nonzero for only some of them: 108 is
  // held for players 1 and 3 (109 % 2 = 1), 104 is down for player 1 (105 % 3 = 0), and axis 2 is
  // nonzero for all four.
  for (int32_t player : {0, 1, 2, 3}) {
    EXPECT_FALSE(KivoInput::GetButton(player, 108));
    EXPECT_FALSE(KivoInput::GetButtonDown(player, 104));
    EXPECT_EQ(KivoInput::GetAxis(player, 2), 0.0f);
  }
}

TEST(KivoInputRefresh, KeyboardPassReplacesTheDpadAnswersOfPlayerZero) {
  // The D-pad codes 19 … 22 answer one way in the controller pass and the
  // other way in the keyboard pass.
  struct Case {
    RecordingAnswer answer;
    // The first flag is what players 1 to 3 should read, the second what player 0 should read
    // after the keyboard pass has written over its D-pad slots.
    bool controller, keyboard;
  };
  // The first case shows that the keyboard answer replaces the earlier one instead of being
  // combined with it: player 0 gets 1 from the pad, then 0 from the keyboard, and must read false.
  // The second is the reverse, and the keyboard's 1 must not reach the other players.
  const Case cases[] = {
      {[](RecordedCall call, int32_t index) {
         return static_cast<float>(call.second >= 19 && call.second <= 22 &&
                                   index < ControllerCalls);
       },
       true, false},
      {[](RecordedCall call, int32_t index) {
         return static_cast<float>(call.second >= 19 && call.second <= 22 &&
                                   index >= ControllerCalls);
       },
       false, true},
  };
  const RecordingNdk ndk(RECORDING_NDK_PATH);
  for (const Case& c : cases) {
    // The answers depend on the call index, so the count has to start from 0 again before each
    // refresh.
    ndk.reset();
    ndk.setAnswer(c.answer);
    KivoInput::UpdateInputFrame();
    for (int32_t code : {19, 20, 21, 22}) {
      SCOPED_TRACE(code);
      EXPECT_EQ(KivoInput::GetButton(0, code), c.keyboard);
      EXPECT_EQ(KivoInput::GetButtonDown(0, code), c.keyboard);
      EXPECT_EQ(KivoInput::GetButtonUp(0, code), c.keyboard);
      for (int32_t player : {1, 2, 3}) {
        EXPECT_EQ(KivoInput::GetButton(player, code), c.controller) << player;
        EXPECT_EQ(KivoInput::GetButtonDown(player, code), c.controller) << player;
        EXPECT_EQ(KivoInput::GetButtonUp(player, code), c.controller) << player;
      }
    }
  }
}

TEST(KivoInputRefresh, QueriesBeforeTheFirstRefreshAnswerNeutral) {
  const RecordingNdk ndk(RECORDING_NDK_PATH);
  ndk.setAnswer(answerOne);
  EXPECT_EQ(KivoInput::GetAxis(0, 0), 0.0f);
  EXPECT_FALSE(KivoInput::GetButton(0, 96));
  EXPECT_FALSE(KivoInput::GetButtonDown(96));
  EXPECT_FALSE(KivoInput::GetButtonUp(3, 82));
  // The library would have answered 1, so the neutral results and the zero count together show
  // that queries read the stored copy and never ask the library themselves.
  EXPECT_EQ(ndk.callCount(), 0);
}

TEST(KivoInputRefresh, DefaultInputSelectedLeavesTheCopyAlone) {
  const RecordingNdk ndk(RECORDING_NDK_PATH);
  ndk.setAnswer(answerOne);
  KivoInput::UpdateInputFrame();
  ndk.reset();

  // Set after a normal refresh, so the copy already holds ones. The next refresh must then make no
  // calls and also leave those ones in place instead of clearing them.
  KivoSDK::s_useDefaultInput = true;
  KivoSDK::Joysticks = std::vector<std::optional<std::string>>{"pad", std::nullopt};
  KivoInput::UpdateInputFrame();
  EXPECT_EQ(ndk.callCount(), 0);
  EXPECT_TRUE(KivoInput::GetButton(0, 96));
  EXPECT_EQ(KivoInput::GetAxis(2, 17), 1.0f);
  // The connection query still follows the names while the default input is selected: "pad"
  // connects player 0, the null entry leaves player 1 out.
  EXPECT_TRUE(KivoInput::IsControllerConnected(0));
  EXPECT_FALSE(KivoInput::IsControllerConnected(1));
}

TEST(KivoInputRefresh, ClearsAndTheMouseQueryPassStraightToTheLibrary) {
  const RecordingNdk ndk(RECORDING_NDK_PATH);
  ndk.setAnswer(answerOne);
  KivoInput::UpdateInputFrame();
  ndk.reset();
  // The answer now depends on the argument, so 40 for index 4 proves that the index is passed on
  // and the float result comes back as an int.
  ndk.setAnswer([](RecordedCall call, int32_t) { return static_cast<float>(call.first * 10); });

  KivoInput::ClearButtonStates();
  KivoInput::ClearAxes();
  KivoInput::ClearButtons();
  EXPECT_EQ(KivoInput::GetKendroMouseInfo(4), 40);
  EXPECT_THAT(ndk.calls(), ::testing::ElementsAre(RecordedCall{RECORDED_CLEAR_BUTTON_STATES, 0, 0},
                                                  RecordedCall{RECORDED_CLEAR_AXES, 0, 0},
                                                  RecordedCall{RECORDED_CLEAR_BUTTONS, 0, 0},
                                                  RecordedCall{RECORDED_GET_KENDRO_MOUSE_INFO, 4, 0}));
  // The stored copy is untouched.
  EXPECT_TRUE(KivoInput::GetButton(1, 96));
  // A down that survives ClearButtonStates is what allows a frame to clear the library straight
  // after refreshing and still let the game read the transition.
  EXPECT_TRUE(KivoInput::GetButtonDown(1, 96));
  EXPECT_EQ(KivoInput::GetAxis(1, 0), 1.0f);
}

}  // namespace
