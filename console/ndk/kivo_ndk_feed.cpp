// The library's feeding entry points over the shared state.
#include "console/ndk/kivo_ndk_feed.h"

#include "console/ndk/input_state.h"

using kivo_ndk::sharedInputState;

extern "C" {

void kivo_ndk_attach_device(int32_t deviceId) { sharedInputState().attach(deviceId); }

void kivo_ndk_attach_named_device(int32_t deviceId, const char* name) {
  sharedInputState().attach(deviceId, name == nullptr ? std::string_view{} : std::string_view{name});
}

int32_t kivo_ndk_device_name(int32_t deviceId, char* buffer, int32_t capacity) {
  return sharedInputState().deviceName(deviceId, buffer, capacity);
}

void kivo_ndk_detach_device(int32_t deviceId) { sharedInputState().detach(deviceId); }

int32_t kivo_ndk_set_axis(int32_t deviceId, int32_t axis, float value) {
  return sharedInputState().setAxis(deviceId, axis, value) ? 1 : 0;
}

void kivo_ndk_key_down(int32_t deviceId, int32_t keyCode) {
  sharedInputState().keyDown(deviceId, keyCode);
}

void kivo_ndk_key_up(int32_t deviceId, int32_t keyCode) {
  sharedInputState().keyUp(deviceId, keyCode);
}

void kivo_ndk_keyboard_key_down(int32_t keyCode) { sharedInputState().keyboardKeyDown(keyCode); }

void kivo_ndk_keyboard_key_up(int32_t keyCode) { sharedInputState().keyboardKeyUp(keyCode); }

void kivo_ndk_set_mouse_word(int32_t index, int32_t value) {
  sharedInputState().setMouseWord(index, value);
}

int64_t kivo_ndk_nanos_since_key(int32_t down) {
  const auto last = sharedInputState().lastKeyTransition(down != 0);
  if (!last) return -1;
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - *last).count();
}

}  // extern "C"
