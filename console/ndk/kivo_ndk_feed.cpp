// The library's feeding entry points over the shared state, and the report of
// each change to the feed observer.
#include "console/ndk/kivo_ndk_feed.h"

#include <mutex>

#include "console/ndk/input_state.h"

using kivo_ndk::sharedInputState;

namespace {

// Applies each feeding call to the shared InputState, then hands the result and a record of the
// call to report, which tells the registered observer only of real changes. The observer and its
// context live behind a mutex of their own, separate from the state's lock. The state is always
// changed before the report, so an observer that reads it back finds the change already made.
struct Observer {
  std::mutex mutex;
  KivoNdkFeedObserver observer = nullptr;
  void* context = nullptr;
};

// A function-local static is built on first use and thread-safely, so feeding does not depend on
// the order in which files initialise.
Observer& feedObserver() {
  static Observer observer;
  return observer;
}

KivoNdkFeed feed(KivoNdkFeedKind kind, int32_t deviceId, int32_t code = 0, float axisValue = 0.0f,
                 int32_t mouseWord = 0, const char* name = nullptr) {
  return {kind, deviceId, code, axisValue, mouseWord, name};
}

void report(bool changed, const KivoNdkFeed& change) {
  if (!changed) return;
  Observer& shared = feedObserver();
  KivoNdkFeedObserver observer = nullptr;
  void* context = nullptr;
  {
    // The pair is copied under the lock and called after its release, so an observer may replace
    // itself from inside a report without deadlocking. A report that has already copied the old
    // pair still uses it, so a context must outlive such calls.
    std::lock_guard lock(shared.mutex);
    observer = shared.observer;
    context = shared.context;
  }
  if (observer != nullptr) observer(context, &change);
}

}  // namespace

extern "C" {

void kivo_ndk_attach_device(int32_t deviceId) {
  report(sharedInputState().attach(deviceId), feed(KIVO_NDK_FEED_ATTACH, deviceId));
}

void kivo_ndk_attach_named_device(int32_t deviceId, const char* name) {
  // A string_view cannot be built from a null pointer, so null becomes an empty name here, while
  // the report passes on the null itself.
  const std::string_view named = name == nullptr ? std::string_view{} : std::string_view{name};
  report(sharedInputState().attach(deviceId, named), feed(KIVO_NDK_FEED_ATTACH, deviceId, 0, 0.0f, 0, name));
}

int32_t kivo_ndk_device_name(int32_t deviceId, char* buffer, int32_t capacity) {
  return sharedInputState().deviceName(deviceId, buffer, capacity);
}

void kivo_ndk_detach_device(int32_t deviceId) {
  report(sharedInputState().detach(deviceId), feed(KIVO_NDK_FEED_DETACH, deviceId));
}

int32_t kivo_ndk_set_axis(int32_t deviceId, int32_t axis, float value) {
  bool changed = false;
  // Accepted and changed differ: setting 0.5 on an axis already at 0.5 returns 1 but reports
  // nothing, and NaN returns 0.
  const bool accepted = sharedInputState().setAxis(deviceId, axis, value, changed);
  report(changed, feed(KIVO_NDK_FEED_AXIS, deviceId, axis, value));
  return accepted ? 1 : 0;
}

void kivo_ndk_key_down(int32_t deviceId, int32_t keyCode) {
  report(sharedInputState().keyDown(deviceId, keyCode), feed(KIVO_NDK_FEED_KEY_DOWN, deviceId, keyCode));
}

void kivo_ndk_key_up(int32_t deviceId, int32_t keyCode) {
  report(sharedInputState().keyUp(deviceId, keyCode), feed(KIVO_NDK_FEED_KEY_UP, deviceId, keyCode));
}

void kivo_ndk_keyboard_key_down(int32_t keyCode) {
  report(sharedInputState().keyboardKeyDown(keyCode), feed(KIVO_NDK_FEED_KEYBOARD_KEY_DOWN, 0, keyCode));
}

void kivo_ndk_keyboard_key_up(int32_t keyCode) {
  report(sharedInputState().keyboardKeyUp(keyCode), feed(KIVO_NDK_FEED_KEYBOARD_KEY_UP, 0, keyCode));
}

void kivo_ndk_set_mouse_word(int32_t index, int32_t value) {
  // The index travels in the record's code field and the value in mouseWord; 0.0f only fills the
  // axis slot.
  report(sharedInputState().setMouseWord(index, value), feed(KIVO_NDK_FEED_MOUSE_WORD, 0, index, 0.0f, value));
}

void kivo_ndk_set_feed_observer(KivoNdkFeedObserver observer, void* context) {
  Observer& shared = feedObserver();
  std::lock_guard lock(shared.mutex);
  shared.observer = observer;
  shared.context = context;
}

int64_t kivo_ndk_nanos_since_key(int32_t down) {
  const auto last = sharedInputState().lastKeyTransition(down != 0);
  if (!last) return -1;
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - *last).count();
}

}  // extern "C"
