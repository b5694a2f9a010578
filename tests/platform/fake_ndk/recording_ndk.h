// A stand-in of the native input library for tests: it records every call of
// the eight entry points and answers what the test's answer function says.
// Tests reach these functions through dlsym on the library they point the
// platform input at.
#pragma once

#include <stdint.h>

#include "console/ndk/kivo_ndk.h"

#ifdef __cplusplus
extern "C" {
#endif

enum RecordedEntry {
  RECORDED_GET_AXIS,
  RECORDED_IS_PRESSED,
  RECORDED_IS_PRESSED_DOWN,
  RECORDED_IS_PRESSED_UP,
  RECORDED_CLEAR_BUTTON_STATES,
  RECORDED_CLEAR_AXES,
  RECORDED_CLEAR_BUTTONS,
  RECORDED_GET_KENDRO_MOUSE_INFO,
};

struct RecordedCall {
  int32_t entry;   // RecordedEntry
  int32_t first;   // device id, or the mouse word index; 0 when none
  int32_t second;  // axis or key code; 0 when none
};

// The answer to call number callIndex (counted from 0 since the last reset);
// the is-pressed entries answer nonzero for any nonzero value.
typedef float (*RecordingAnswer)(struct RecordedCall call, int32_t callIndex);

// Forgets the calls and answers 0 to everything.
KIVO_NDK_EXPORT void recording_ndk_reset(void);
KIVO_NDK_EXPORT void recording_ndk_set_answer(RecordingAnswer answer);
KIVO_NDK_EXPORT int32_t recording_ndk_call_count(void);
// The first calls are kept (see the capacity in the source); later ones are only counted.
KIVO_NDK_EXPORT struct RecordedCall recording_ndk_call(int32_t index);

#ifdef __cplusplus
}
#endif
