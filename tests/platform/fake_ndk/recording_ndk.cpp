// The recording stand-in of the native input library. Fixed storage, so a
// test counting allocations sees none of its own. Built once more without
// "isPressedUp" to stand for a library that lacks an entry point.
#include "tests/platform/fake_ndk/recording_ndk.h"

#include <array>
#include <mutex>

namespace {

// Provides the entry points of a native input library and notes each call with its arguments
// instead of reading any device. They all go through record(), which stores the call under one
// mutex and takes the result from a replaceable answer function, or 0 when none is set. A test
// resets the recorder, optionally sets an answer, runs the code under test, and then reads the
// calls back by index.
constexpr int32_t CAPACITY = 8192;

std::mutex mutex;
std::array<RecordedCall, CAPACITY> calls;
int32_t callCount = 0;
RecordingAnswer answer = nullptr;

float record(RecordedEntry entry, int32_t first, int32_t second) {
  std::lock_guard lock(mutex);
  const RecordedCall call{entry, first, second};
  const int32_t index = callCount++;
  // Calls past the capacity are still counted but not stored; reading them back gives the entry
  // -1.
  if (index < CAPACITY) calls[static_cast<size_t>(index)] = call;
  // The answer runs while the mutex is held. It must not call any function of this library,
  // because std::mutex cannot be locked twice by one thread.
  return answer != nullptr ? answer(call, index) : 0.0f;
}

int32_t flag(float value) { return value != 0.0f ? 1 : 0; }

}  // namespace

extern "C" {

float getAxis(int32_t deviceId, int32_t axis) { return record(RECORDED_GET_AXIS, deviceId, axis); }

int32_t isPressed(int32_t deviceId, int32_t keyCode) {
  return flag(record(RECORDED_IS_PRESSED, deviceId, keyCode));
}

int32_t isPressedDown(int32_t deviceId, int32_t keyCode) {
  return flag(record(RECORDED_IS_PRESSED_DOWN, deviceId, keyCode));
}

#ifndef RECORDING_NDK_LACKS_IS_PRESSED_UP
int32_t isPressedUp(int32_t deviceId, int32_t keyCode) {
  return flag(record(RECORDED_IS_PRESSED_UP, deviceId, keyCode));
}
#endif

void clearButtonStates(void) { record(RECORDED_CLEAR_BUTTON_STATES, 0, 0); }

void clearAxes(void) { record(RECORDED_CLEAR_AXES, 0, 0); }

void clearButtons(void) { record(RECORDED_CLEAR_BUTTONS, 0, 0); }

int32_t getKendroMouseInfo(int32_t index) {
  // The cast cuts towards zero, so an answer of 2.9 becomes 2.
  return static_cast<int32_t>(record(RECORDED_GET_KENDRO_MOUSE_INFO, index, 0));
}

void recording_ndk_reset(void) {
  std::lock_guard lock(mutex);
  // The old entries stay in the array, but the zero count puts them out of reach.
  callCount = 0;
  answer = nullptr;
}

void recording_ndk_set_answer(RecordingAnswer newAnswer) {
  std::lock_guard lock(mutex);
  answer = newAnswer;
}

int32_t recording_ndk_call_count(void) {
  std::lock_guard lock(mutex);
  return callCount;
}

RecordedCall recording_ndk_call(int32_t index) {
  std::lock_guard lock(mutex);
  return index >= 0 && index < callCount && index < CAPACITY ? calls[static_cast<size_t>(index)]
                                                             : RecordedCall{-1, 0, 0};
}

}  // extern "C"
