// The eight entry points of the native input library, as the platform input
// binds them by name: 32-bit arguments and results, C linkage.
#pragma once

#include <stdint.h>

#define KIVO_NDK_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// Current value of an axis (Android motion-event axis id) of device 0 … 3.
KIVO_NDK_EXPORT float getAxis(int32_t deviceId, int32_t axis);
// Nonzero while the key or button (Android key code) is held. Keyboard keys
// are keys of device 0.
KIVO_NDK_EXPORT int32_t isPressed(int32_t deviceId, int32_t keyCode);
// Nonzero when it went down, or up, since the last clearButtonStates.
KIVO_NDK_EXPORT int32_t isPressedDown(int32_t deviceId, int32_t keyCode);
KIVO_NDK_EXPORT int32_t isPressedUp(int32_t deviceId, int32_t keyCode);
// Forgets every down and up transition; held state stays.
KIVO_NDK_EXPORT void clearButtonStates(void);
// Every axis of every device reads 0 until it is set again.
KIVO_NDK_EXPORT void clearAxes(void);
// Every button and key reads released until it goes down again.
KIVO_NDK_EXPORT void clearButtons(void);
// Mouse word by index, as the host feeds it: 0 button bits, 3 wheel position,
// 4 x in pixels from the left edge, 5 y in pixels from the bottom edge; the
// others read 0 unless fed.
KIVO_NDK_EXPORT int32_t getKendroMouseInfo(int32_t index);

#ifdef __cplusplus
}
#endif
