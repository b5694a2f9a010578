// The native input library through its C entry points: attachment, held keys
// and transitions until cleared, the keyboard as device 0, clears, the mouse
// words, feeding from other threads, and the report of changing feeds.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "console/ndk/kivo_ndk.h"
#include "console/ndk/kivo_ndk_feed.h"

namespace {

// Drives the native input library through its C feeding calls and compares what the reading calls
// answer. A key has a held level and two transitions, down and up, which stay set until
// clearButtonStates; KeyAnswers bundles the three so one comparison covers them. The library's
// state is shared by the whole process and the tests leave devices attached, so they count on a
// fresh state at their start: the observer test, for one, expects its first attach of device 1 to
// be a change.
struct KeyAnswers {
  int32_t held, down, up;
  bool operator==(const KeyAnswers&) const = default;
};

// Makes three separate calls, not one snapshot, so call it only while no other thread feeds.
// Reading clears nothing; the same key can be asked again.
KeyAnswers answers(int32_t device, int32_t key) {
  return {isPressed(device, key), isPressedDown(device, key), isPressedUp(device, key)};
}

// Lets GoogleTest print the three answers in a failure message instead of the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const KeyAnswers& a) {
  return out << "{held " << a.held << ", down " << a.down << ", up " << a.up << "}";
}

TEST(KivoNdk, DevicesNotAttachedAnswerNeutralAndIgnoreFeeding) {
  // Only controller feeds are used here: a keyboard key would answer for device 0 even with
  // nothing attached.
  for (int32_t device : {0, 1, 2, 3}) {
    kivo_ndk_set_axis(device, 0, 0.5f);
    kivo_ndk_key_down(device, 96);
  }
  for (int32_t device : {-1, 0, 1, 2, 3, 4, 100}) {
    SCOPED_TRACE(device);
    EXPECT_EQ(getAxis(device, 0), 0.0f);
    EXPECT_EQ(answers(device, 96), (KeyAnswers{0, 0, 0}));
  }
  // Once attached, the earlier feeding has left nothing behind.
  kivo_ndk_attach_device(2);
  EXPECT_EQ(getAxis(2, 0), 0.0f);
  EXPECT_EQ(answers(2, 96), (KeyAnswers{0, 0, 0}));
}

TEST(KivoNdk, OutOfRangeCodesAnswerNeutralAndAreIgnored) {
  kivo_ndk_attach_device(1);
  // Axes end at 63 and keys at 511, so 64 and 511 are refused as axes but accepted as keys, while
  // -1, 512 and 100000 are refused as both.
  for (int32_t code : {-1, 64, 511, 512, 100000}) {
    kivo_ndk_set_axis(1, code, 1.0f);
    kivo_ndk_key_down(1, code);
    kivo_ndk_keyboard_key_down(code);
  }
  EXPECT_EQ(getAxis(1, 63), 0.0f);
  EXPECT_EQ(getAxis(1, -1), 0.0f);
  EXPECT_EQ(getAxis(1, 64), 0.0f);
  EXPECT_EQ(answers(1, 511), (KeyAnswers{1, 1, 0}));  // the last code kept
  EXPECT_EQ(answers(0, 511), (KeyAnswers{1, 1, 0}));  // through the keyboard
  for (int32_t code : {-1, 512, 100000}) {
    EXPECT_EQ(answers(1, code), (KeyAnswers{0, 0, 0}));
    EXPECT_EQ(answers(0, code), (KeyAnswers{0, 0, 0}));
  }
}

TEST(KivoNdk, TransitionsLastUntilClearButtonStates) {
  enum Action { Down, Up, Clear };
  struct Step {
    Action action;
    KeyAnswers expected;
  };
  // The steps run on one key and build on each other, so their order matters. A press counts as a
  // transition only if the key was not held: after the first Clear the key is still held, and the
  // next Down leaves {1, 0, 0}.
  const std::vector<Step> steps = {
      {Down, {1, 1, 0}},
      {Down, {1, 1, 0}},   // auto-repeat is no new transition
      {Clear, {1, 0, 0}},  // held stays
      {Down, {1, 0, 0}},
      {Up, {0, 0, 1}},
      {Up, {0, 0, 1}},
      {Down, {1, 1, 1}},  // both transitions within one frame are kept
      {Up, {0, 1, 1}},
      {Clear, {0, 0, 0}},
      {Clear, {0, 0, 0}},
  };
  kivo_ndk_attach_device(1);
  // Device 2 is attached so that its neutral answers below show the devices are kept apart, not
  // merely that it is missing.
  kivo_ndk_attach_device(2);
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    switch (steps[i].action) {
      case Down: kivo_ndk_key_down(1, 96); break;
      case Up: kivo_ndk_key_up(1, 96); break;
      case Clear: clearButtonStates(); break;
    }
    EXPECT_EQ(answers(1, 96), steps[i].expected);
    EXPECT_EQ(answers(2, 96), (KeyAnswers{0, 0, 0}));
    EXPECT_EQ(answers(1, 99), (KeyAnswers{0, 0, 0}));
  }
}

TEST(KivoNdk, KeyboardKeysAreKeysOfDeviceZeroWithOrWithoutAController) {
  kivo_ndk_keyboard_key_down(29);
  EXPECT_EQ(answers(0, 29), (KeyAnswers{1, 1, 0}));
  EXPECT_EQ(answers(1, 29), (KeyAnswers{0, 0, 0}));

  // A controller at device 0 and the arrow key on the same code both count.
  kivo_ndk_attach_device(0);
  kivo_ndk_key_down(0, 19);
  clearButtonStates();
  kivo_ndk_keyboard_key_down(19);
  // Down is set although the controller already holds this code: the keyboard's press is a
  // transition of its own, and the two sources are combined only when read.
  EXPECT_EQ(answers(0, 19), (KeyAnswers{1, 1, 0}));
  kivo_ndk_keyboard_key_up(19);
  // The keyboard's release sets up, yet held stays 1 because the controller still holds the code.
  EXPECT_EQ(answers(0, 19), (KeyAnswers{1, 1, 1}));
  kivo_ndk_key_up(0, 19);
  clearButtonStates();
  EXPECT_EQ(answers(0, 19), (KeyAnswers{0, 0, 0}));

  // Detaching the controller leaves the keyboard.
  kivo_ndk_detach_device(0);
  EXPECT_EQ(answers(0, 29), (KeyAnswers{1, 0, 0}));
}

TEST(KivoNdk, ClearAxesAndClearButtonsKeepTransitions) {
  for (int32_t device : {0, 1, 2, 3}) {
    kivo_ndk_attach_device(device);
    kivo_ndk_set_axis(device, 14, -0.75f);
    kivo_ndk_key_down(device, 100);
  }
  kivo_ndk_keyboard_key_down(62);
  EXPECT_EQ(getAxis(3, 14), -0.75f);

  clearAxes();
  clearButtons();
  for (int32_t device : {0, 1, 2, 3}) {
    SCOPED_TRACE(device);
    EXPECT_EQ(getAxis(device, 14), 0.0f);
    // Clearing the buttons drops held without recording a release, so up stays 0 and the earlier
    // down remains.
    EXPECT_EQ(answers(device, 100), (KeyAnswers{0, 1, 0}));
  }
  EXPECT_EQ(answers(0, 62), (KeyAnswers{0, 1, 0}));

  // A button still physically down reads as released until it goes down again.
  clearButtonStates();
  kivo_ndk_key_down(2, 100);
  EXPECT_EQ(answers(2, 100), (KeyAnswers{1, 1, 0}));
  kivo_ndk_set_axis(2, 14, 0.25f);
  EXPECT_EQ(getAxis(2, 14), 0.25f);
}

TEST(KivoNdk, DetachForgetsTheDevice) {
  kivo_ndk_attach_device(3);
  kivo_ndk_set_axis(3, 17, 1.0f);
  kivo_ndk_key_down(3, 82);
  EXPECT_EQ(getAxis(3, 17), 1.0f);
  EXPECT_EQ(answers(3, 82), (KeyAnswers{1, 1, 0}));

  kivo_ndk_detach_device(3);
  EXPECT_EQ(getAxis(3, 17), 0.0f);
  EXPECT_EQ(answers(3, 82), (KeyAnswers{0, 0, 0}));
  // An unattached device answers neutral anyway; only attaching it again shows that the old axis
  // and key are really gone.
  kivo_ndk_attach_device(3);
  EXPECT_EQ(getAxis(3, 17), 0.0f);
  EXPECT_EQ(answers(3, 82), (KeyAnswers{0, 0, 0}));
}

TEST(KivoNdk, MouseWordsByIndex) {
  struct Case {
    int32_t index, fed, read;
  };
  const Case cases[] = {
      {0, 1 | 4, 1 | 4}, {3, -2, -2}, {4, 640, 640}, {5, 360, 360}, {7, 9, 9},
      {-1, 5, 0},        {8, 5, 0},   {1000, 5, 0},
  };
  // All words are fed before any is read, so a refused index that spilled into a valid word would
  // show up. Indexes 0 to 7 are kept; 8 is the first one refused.
  for (const Case& c : cases) kivo_ndk_set_mouse_word(c.index, c.fed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(getKendroMouseInfo(c.index), c.read);
  }
  EXPECT_EQ(getKendroMouseInfo(1), 0);
}

TEST(KivoNdk, FeedingFromOtherThreadsLosesNoKey) {
  // Two feeders press neighbouring codes, which share storage words, while
  // this thread reads and clears.
  kivo_ndk_attach_device(1);
  constexpr int32_t Codes = 512;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::thread> feeders;
    for (int32_t first : {0, 1}) {
      // One feeder takes the even codes and the other the odd ones, so each code is pressed by one
      // thread. As 64 is even, code % 64 keeps their axes apart too, and code / 512 stays below 1.
      feeders.emplace_back([first] {
        for (int32_t code = first; code < Codes; code += 2) {
          kivo_ndk_key_down(1, code);
          kivo_ndk_set_axis(1, code % 64, static_cast<float>(code) / Codes);
        }
      });
    }
    // The answers are dropped, since any mix is valid while the feeders run; the reads are there
    // to overlap with the writes.
    for (int32_t code = 0; code < Codes; ++code) isPressed(1, code);
    // Counting and clearing wait for the join: a clear during feeding would erase down transitions
    // and leave the count below 512.
    for (std::thread& feeder : feeders) feeder.join();
    int32_t held = 0, down = 0;
    for (int32_t code = 0; code < Codes; ++code) {
      held += isPressed(1, code);
      down += isPressedDown(1, code);
    }
    EXPECT_EQ(held, Codes);
    EXPECT_EQ(down, Codes);
    // Both clears are needed before the next round. If the keys stayed held, pressing them again
    // would be no transition and down would count 0.
    clearButtons();
    clearButtonStates();
  }
}

TEST(KivoNdk, TheFeedObserverSeesExactlyTheFeedsThatChangedSomething) {
  std::vector<KivoNdkFeed> seen;
  // The C callback can't capture, so the vector travels as the context pointer. Each feed is
  // copied rather than its pointer kept.
  kivo_ndk_set_feed_observer(
      [](void* context, const KivoNdkFeed* feed) { static_cast<std::vector<KivoNdkFeed>*>(context)->push_back(*feed); },
      &seen);
  kivo_ndk_key_down(1, 96);  // not attached: ignored
  kivo_ndk_attach_device(1);
  kivo_ndk_attach_device(1);
  kivo_ndk_key_down(1, 96);
  kivo_ndk_key_down(1, 96);  // held already
  kivo_ndk_set_axis(1, 0, 0.25f);
  kivo_ndk_set_axis(1, 0, 0.25f);
  clearAxes();
  kivo_ndk_set_axis(1, 0, 0.25f);  // reads 0 since the clear, so this changes it again
  kivo_ndk_keyboard_key_down(29);
  kivo_ndk_keyboard_key_up(29);
  kivo_ndk_keyboard_key_up(29);
  kivo_ndk_set_mouse_word(4, 640);
  kivo_ndk_set_mouse_word(4, 640);
  kivo_ndk_key_up(1, 96);
  kivo_ndk_detach_device(1);
  kivo_ndk_detach_device(1);
  // Unregistered before the vector it points to goes out of scope; the attach that follows must
  // not be recorded.
  kivo_ndk_set_feed_observer(nullptr, nullptr);
  kivo_ndk_attach_device(2);

  struct Expected {
    KivoNdkFeedKind kind;
    int32_t device, code;
    float axis;
    int32_t word;
  };
  // Nine reports remain of the feeds above: repeats, the key press before the attach and clearAxes
  // add none. Fields a kind doesn't use are 0, and keyboard keys carry device 0.
  const std::vector<Expected> expected{
      {KIVO_NDK_FEED_ATTACH, 1, 0, 0, 0},          {KIVO_NDK_FEED_KEY_DOWN, 1, 96, 0, 0},
      {KIVO_NDK_FEED_AXIS, 1, 0, 0.25f, 0},        {KIVO_NDK_FEED_AXIS, 1, 0, 0.25f, 0},
      {KIVO_NDK_FEED_KEYBOARD_KEY_DOWN, 0, 29, 0, 0}, {KIVO_NDK_FEED_KEYBOARD_KEY_UP, 0, 29, 0, 0},
      {KIVO_NDK_FEED_MOUSE_WORD, 0, 4, 0, 640},    {KIVO_NDK_FEED_KEY_UP, 1, 96, 0, 0},
      {KIVO_NDK_FEED_DETACH, 1, 0, 0, 0},
  };
  // Must stop the test on a mismatch, because the loop indexes seen by the expected size.
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].kind, expected[i].kind);
    EXPECT_EQ(seen[i].deviceId, expected[i].device);
    EXPECT_EQ(seen[i].code, expected[i].code);
    EXPECT_EQ(seen[i].axisValue, expected[i].axis);
    EXPECT_EQ(seen[i].mouseWord, expected[i].word);
  }
}

}  // namespace
