// The library's reading entry points over the shared state.
#include "console/ndk/kivo_ndk.h"

#include "console/ndk/input_state.h"

using kivo_ndk::sharedInputState;

extern "C" {

// Forwards each C call to the process-wide InputState, which the first use resolves. The value
// reads take no lock and answer 0 for an id, code or index out of range, while the three clears
// change that shared state for every caller.
float getAxis(int32_t deviceId, int32_t axis) { return sharedInputState().axis(deviceId, axis); }

int32_t isPressed(int32_t deviceId, int32_t keyCode) {
  return sharedInputState().pressed(deviceId, keyCode) ? 1 : 0;
}

int32_t isPressedDown(int32_t deviceId, int32_t keyCode) {
  return sharedInputState().pressedDown(deviceId, keyCode) ? 1 : 0;
}

int32_t isPressedUp(int32_t deviceId, int32_t keyCode) {
  return sharedInputState().pressedUp(deviceId, keyCode) ? 1 : 0;
}

void clearButtonStates(void) { sharedInputState().clearTransitions(); }

void clearAxes(void) { sharedInputState().clearAxes(); }

void clearButtons(void) { sharedInputState().clearButtons(); }

int32_t getKendroMouseInfo(int32_t index) { return sharedInputState().mouseWord(index); }

}  // extern "C"
