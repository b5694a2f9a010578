// One frame of the platform input as the receiver runs it (the refresh from
// the native input library and the clear of its transitions, four devices
// attached and one button changing per frame) beside its floor: the same 408
// library calls and the clear through plain function pointers, each answer
// kept in a plain array.
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <array>
#include <cstdint>

#include "bench/peer_ratio.h"
#include "console/ndk/kivo_ndk_feed.h"
#include "platform/input/kivo_input.h"
#include "platform/input/ndk_wrapper.h"
#include "platform/input/polled_codes.h"

namespace {

using KivoSDK::KivoInput;

void attachDevices() {
  for (int device = 0; device < 4; ++device) {
    kivo_ndk_attach_device(device);
    kivo_ndk_set_axis(device, 0, 0.5f);
  }
}

// One button changes per frame; feeding it costs a few nanoseconds of the total.
void changeOneButton(int frame) {
  const int device = frame % 4;
  if (frame / 4 % 2 == 0) {
    kivo_ndk_key_down(device, 96);
  } else {
    kivo_ndk_key_up(device, 96);
  }
}

void BM_UpdateInputFrameAndClear(benchmark::State& state) {
  attachDevices();
  KivoInput::UpdateInputFrame();  // binds the library
  KivoInput::ClearButtonStates();
  int frame = 0;
  for (auto _ : state) {
    changeOneButton(frame++);
    KivoInput::UpdateInputFrame();
    KivoInput::ClearButtonStates();
  }
  benchmark::DoNotOptimize(KivoInput::GetButtonDown(96));
}
BENCHMARK(BM_UpdateInputFrameAndClear);

// --- the floor ---

using KivoSDK::KEYBOARD_KEYS;
using KivoSDK::POLLED_AXES;
using KivoSDK::POLLED_BUTTONS;

struct Entries {
  float (*getAxis)(int32_t, int32_t);
  int32_t (*isPressed)(int32_t, int32_t);
  int32_t (*isPressedDown)(int32_t, int32_t);
  int32_t (*isPressedUp)(int32_t, int32_t);
  void (*clearButtonStates)();
};

template <class Function>
Function entry(void* library, const char* name) {
  return reinterpret_cast<Function>(dlsym(library, name));
}

void BM_FloorOfPlainFunctionPointers(benchmark::State& state) {
  attachDevices();
  void* library = dlopen(KivoSDK::NdkWrapper::LIBRARY_NAME, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    state.SkipWithError("the native input library does not load");
    return;
  }
  const Entries call{entry<float (*)(int32_t, int32_t)>(library, "getAxis"),
                     entry<int32_t (*)(int32_t, int32_t)>(library, "isPressed"),
                     entry<int32_t (*)(int32_t, int32_t)>(library, "isPressedDown"),
                     entry<int32_t (*)(int32_t, int32_t)>(library, "isPressedUp"),
                     entry<void (*)()>(library, "clearButtonStates")};
  std::array<float, 4 * POLLED_AXES.size()> axes{};
  std::array<int32_t, 4 * 3 * POLLED_BUTTONS.size() + 3 * KEYBOARD_KEYS.size()> buttons{};
  int frame = 0;
  for (auto _ : state) {
    changeOneButton(frame++);
    std::size_t axis = 0, button = 0;
    for (int32_t device = 0; device < 4; ++device) {
      for (int32_t code : POLLED_AXES) axes[axis++] = call.getAxis(device, code);
      for (int32_t code : POLLED_BUTTONS) buttons[button++] = call.isPressed(device, code);
      for (int32_t code : POLLED_BUTTONS) buttons[button++] = call.isPressedDown(device, code);
      for (int32_t code : POLLED_BUTTONS) buttons[button++] = call.isPressedUp(device, code);
    }
    for (int32_t key : KEYBOARD_KEYS) {
      buttons[button++] = call.isPressed(0, key);
      buttons[button++] = call.isPressedDown(0, key);
      buttons[button++] = call.isPressedUp(0, key);
    }
    call.clearButtonStates();
    benchmark::DoNotOptimize(axes.data());
    benchmark::DoNotOptimize(buttons.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FloorOfPlainFunctionPointers);

const bench::PeerPair refresh{"BM_UpdateInputFrameAndClear", "BM_FloorOfPlainFunctionPointers"};

}  // namespace
