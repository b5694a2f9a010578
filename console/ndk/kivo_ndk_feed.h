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
KIVO_NDK_EXPORT void kivo_ndk_detach_device(int32_t deviceId);
KIVO_NDK_EXPORT void kivo_ndk_set_axis(int32_t deviceId, int32_t axis, float value);
// A key going down while held (auto-repeat) or up while released is no transition.
KIVO_NDK_EXPORT void kivo_ndk_key_down(int32_t deviceId, int32_t keyCode);
KIVO_NDK_EXPORT void kivo_ndk_key_up(int32_t deviceId, int32_t keyCode);
// The keyboard is always present; its keys answer as keys of device 0,
// together with those of a controller attached there.
KIVO_NDK_EXPORT void kivo_ndk_keyboard_key_down(int32_t keyCode);
KIVO_NDK_EXPORT void kivo_ndk_keyboard_key_up(int32_t keyCode);
KIVO_NDK_EXPORT void kivo_ndk_set_mouse_word(int32_t index, int32_t value);

#ifdef __cplusplus
}
#endif
