// The player queries on the stored copy: index checks, the any-player forms,
// the connection query and the debug helpers' log lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "engine/log.h"
#include "platform/input/kivo_input.h"
#include "platform/input/kivo_sdk_statics.h"
#include "tests/platform/recording_ndk_fixture.h"

namespace {

using KivoSDK::KivoInput;

// A library that answers 1 to everything fills each polled slot, so a neutral result in these
// tests comes from the query's own checks and not from an empty copy.
float answerOne(RecordedCall, int32_t) { return 1.0f; }

TEST(KivoInputQueries, PlayerIndexOutsideZeroToThreeAnswersNeutral) {
  const RecordingNdk ndk(RECORDING_NDK_PATH);
  ndk.setAnswer(answerOne);
  KivoInput::UpdateInputFrame();

  struct Case {
    int player;
    bool stored;
  };
  // Both sides of each limit are covered, -1 and 0, 3 and 4. The extremes of int would also expose
  // index arithmetic done before the range check.
  const Case cases[] = {{INT_MIN, false}, {-1, false}, {0, true},  {1, true},       {2, true},
                        {3, true},        {4, false},  {7, false}, {INT_MAX, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player);
    EXPECT_EQ(KivoInput::GetAxis(c.player, 0), c.stored ? 1.0f : 0.0f);
    EXPECT_EQ(KivoInput::GetAxisRaw(c.player, 18), c.stored ? 1.0f : 0.0f);
    EXPECT_EQ(KivoInput::GetButton(c.player, 96), c.stored);
    EXPECT_EQ(KivoInput::GetButtonDown(c.player, 96), c.stored);
    EXPECT_EQ(KivoInput::GetButtonUp(c.player, 82), c.stored);
  }
}

// Which entry answers true, and for which device; everything else answers 0.
int32_t g_trueEntry = -1;
// The callback receives just the call and its index, so the test hands it the chosen entry and
// device through these globals. They must be set before UpdateInputFrame, which is when the
// library is asked.
int32_t g_trueDevice = -1;

float answerForOnePlayer(RecordedCall call, int32_t) {
  return static_cast<float>(call.entry == g_trueEntry && call.first == g_trueDevice &&
                            call.second == 96);
}

TEST(KivoInputQueries, AnyPlayerFormsAskEveryPlayer) {
  const RecordingNdk ndk(RECORDING_NDK_PATH);
  ndk.setAnswer(answerForOnePlayer);
  for (int32_t entry : {RECORDED_IS_PRESSED, RECORDED_IS_PRESSED_DOWN, RECORDED_IS_PRESSED_UP}) {
    // Each pass refreshes again, so a true answer stored for the previous device has to be
    // overwritten. With entry RECORDED_IS_PRESSED and device 2, GetButton(96) is true while the
    // down and up forms stay false; the next device -1 must bring all three back to false.
    for (int32_t device : {-1, 0, 1, 2, 3}) {  // -1: nobody
      SCOPED_TRACE(::testing::Message() << "entry " << entry << ", device " << device);
      g_trueEntry = entry;
      g_trueDevice = device;
      KivoInput::UpdateInputFrame();
      const bool anyone = device >= 0;
      EXPECT_EQ(KivoInput::GetButton(96), anyone && entry == RECORDED_IS_PRESSED);
      EXPECT_EQ(KivoInput::GetButtonDown(96), anyone && entry == RECORDED_IS_PRESSED_DOWN);
      EXPECT_EQ(KivoInput::GetButtonUp(96), anyone && entry == RECORDED_IS_PRESSED_UP);
      // The callback gives 0 for code 99 even on the chosen device, so the any-player form has to
      // respect the code as well as the player.
      EXPECT_FALSE(KivoInput::GetButton(99));
    }
  }
}

TEST(KivoInputQueries, ConnectionFollowsTheJoystickNamesOnly) {
  using Names = std::vector<std::optional<std::string>>;
  struct Case {
    // No list at all and an empty list are separate cases, and inside a list a null entry differs
    // from an empty name: the third case has "" for player 2 and expects it connected, while the
    // nulls at 1 and 3 are not.
    std::optional<Names> joysticks;
    std::vector<bool> connected;  // players -1 … 4
  };
  const Case cases[] = {
      {std::nullopt, {false, false, false, false, false, false}},
      {Names{}, {false, false, false, false, false, false}},
      {Names{"pad one", std::nullopt, "", std::nullopt}, {false, true, false, true, false, false}},
      {Names{std::nullopt, "pad"}, {false, false, true, false, false, false}},
      {Names{"a", "b", "c", "d", "e"}, {false, true, true, true, true, true}},
      {std::nullopt, {false, false, false, false, false, false}},  // the names gone again
  };
  // The stored copy plays no part: every device answers held.
  const RecordingNdk ndk(RECORDING_NDK_PATH);
  ndk.setAnswer(answerOne);
  KivoInput::UpdateInputFrame();
  // Five names make player 4 connected, so this query is bounded by the length of the list and not
  // by the four stored players. The last case returns to no list, which would expose an answer
  // remembered from the longer one.
  for (size_t i = 0; i < std::size(cases); ++i) {
    KivoSDK::Joysticks = cases[i].joysticks;
    for (int player = -1; player <= 4; ++player) {
      EXPECT_EQ(KivoInput::IsControllerConnected(player),
                cases[i].connected[static_cast<size_t>(player + 1)])
          << "case " << i << ", player " << player;
    }
  }
}

TEST(KivoInputQueries, DebugHelpersLogTransitionsInPollingOrder) {
  const RecordingNdk ndk(RECORDING_NDK_PATH);
  ndk.setAnswer([](RecordedCall call, int32_t) {
    // Only device 1 has transitions: 96 goes down and up, 21 goes down, 19 goes up.
    if (call.first != 1) return 0.0f;
    const bool down = call.entry == RECORDED_IS_PRESSED_DOWN && (call.second == 96 || call.second == 21);
    const bool up = call.entry == RECORDED_IS_PRESSED_UP && (call.second == 96 || call.second == 19);
    return static_cast<float>(down || up);
  });
  KivoInput::UpdateInputFrame();
  auto sink = engine::Log::capture();

  KivoInput::debugKivoController(1);
  // Lines are grouped by code, not by kind: both lines of 96 come first, down before up, then 19,
  // then 21. Sorting by code or logging all downs first would break this.
  EXPECT_THAT(sink->texts(engine::LogLevel::Plain),
              ::testing::ElementsAre("Device=1 GetButtonDown: 96", "Device=1 GetButtonUp: 96",
                                     "Device=1 GetButtonUp: 19", "Device=1 GetButtonDown: 21"));
  sink->clear();
  // Of these four calls one logs. Code 21 has a down; code 99 has no transition, player 0 has none
  // either, and player -1 is outside the range.
  KivoInput::debugKivoController(1, 21);
  KivoInput::debugKivoController(1, 99);
  KivoInput::debugKivoController(0);
  KivoInput::debugKivoController(-1, 96);
  EXPECT_THAT(sink->lines(), ::testing::ElementsAre(engine::CapturingLogSink::Line{
                                 engine::LogLevel::Plain, "Device=1 GetButtonDown: 21"}));
}

TEST(KivoInputQueries, CodesJustOutsideThePolledRangeAnswerNeutralForEveryPlayer) {
  const RecordingNdk ndk(RECORDING_NDK_PATH);
  ndk.setAnswer(answerOne);  // every code of every device held, the neighbours of each player's map too
  KivoInput::UpdateInputFrame();
  for (int player = 0; player < 4; ++player) {
    SCOPED_TRACE(player);
    // This guards the zeros below: they mean something only if the refresh really filled this
    // player's slots with 1.
    ASSERT_EQ(KivoInput::GetAxis(player, 0), 1.0f);
    // Axis 18 is polled, so 19 is the first code past it. If players' slots lie side by side, an
    // unchecked -1 or 19 could read a neighbour's 1.
    for (int axis : {-1, 19, 20, 47}) EXPECT_EQ(KivoInput::GetAxis(player, axis), 0.0f) << axis;
    for (int button : {-1, 143, 144, 255}) EXPECT_FALSE(KivoInput::GetButton(player, button)) << button;
  }
}

}  // namespace
