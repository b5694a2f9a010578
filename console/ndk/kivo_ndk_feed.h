// Feeding side of the native input library, for the host and tests only:
// devices come and go, axes and keys change, the mouse moves.
#pragma once

#include <stdint.h>

#include "console/ndk/kivo_ndk.h"

#ifdef __cplusplus
extern "C" {
#endif

// A device id 0 … 3 starts answering; feeding a device that is not attached
// is ignored. Detaching forgets its axes, keys and transitions.
KIVO_NDK_EXPORT void kivo_ndk_attach_device(int32_t deviceId);
// The same with the name the console shows for the device (null: no name);
// attaching an attached device renames it. The console's Java side reads
// the names here, so both sides see one set of devices.
KIVO_NDK_EXPORT void kivo_ndk_attach_named_device(int32_t deviceId, const char* name);
// Copies the name of attached device DEVICE_ID into BUFFER (cut to CAPACITY
// bytes with the NUL) and answers its full length, or -1 when none is attached.
KIVO_NDK_EXPORT int32_t kivo_ndk_device_name(int32_t deviceId, char* buffer, int32_t capacity);
KIVO_NDK_EXPORT void kivo_ndk_detach_device(int32_t deviceId);
// An axis value is a finite number from -1 to 1; anything else (NaN, an
// infinity, 1e30) is refused and the axis keeps its value. 1 when stored, 0
// when refused or ignored.
KIVO_NDK_EXPORT int32_t kivo_ndk_set_axis(int32_t deviceId, int32_t axis, float value);
// A key going down while held (auto-repeat) or up while released is no transition.
KIVO_NDK_EXPORT void kivo_ndk_key_down(int32_t deviceId, int32_t keyCode);
KIVO_NDK_EXPORT void kivo_ndk_key_up(int32_t deviceId, int32_t keyCode);
// The keyboard is always present; its keys answer as keys of device 0,
// together with those of a controller attached there.
KIVO_NDK_EXPORT void kivo_ndk_keyboard_key_down(int32_t keyCode);
KIVO_NDK_EXPORT void kivo_ndk_keyboard_key_up(int32_t keyCode);
KIVO_NDK_EXPORT void kivo_ndk_set_mouse_word(int32_t index, int32_t value);
// Nanoseconds since the last key of any device or the keyboard went down
// (DOWN nonzero) or up; -1 before the first.
KIVO_NDK_EXPORT int64_t kivo_ndk_nanos_since_key(int32_t down);

// One feeding call that changed the state (calls that change nothing, such as
// a key going down while held or feeding a device that is not attached, are
// not reported).
typedef enum KivoNdkFeedKind {
  KIVO_NDK_FEED_ATTACH,
  KIVO_NDK_FEED_DETACH,
  KIVO_NDK_FEED_AXIS,
  KIVO_NDK_FEED_KEY_DOWN,
  KIVO_NDK_FEED_KEY_UP,
  KIVO_NDK_FEED_KEYBOARD_KEY_DOWN,
  KIVO_NDK_FEED_KEYBOARD_KEY_UP,
  KIVO_NDK_FEED_MOUSE_WORD,
} KivoNdkFeedKind;

typedef struct KivoNdkFeed {
  KivoNdkFeedKind kind;
  int32_t deviceId;  // attach, detach, axis, key
  int32_t code;      // axis, key code, mouse word index
  float axisValue;
  int32_t mouseWord;
  const char* name;  // attach: the device's name (null: none), valid during the report
} KivoNdkFeed;

typedef void (*KivoNdkFeedObserver)(void* context, const KivoNdkFeed* feed);

// Called after every feeding call that changed the state, on the feeding
// thread and outside the library's lock; null stops the reports.
KIVO_NDK_EXPORT void kivo_ndk_set_feed_observer(KivoNdkFeedObserver observer, void* context);

#ifdef __cplusplus
}
#endif
