// One frame of the platform input as the receiver runs it: the refresh from
// the native input library and the clear of its transitions, with four
// devices attached and buttons changing.
#include <benchmark/benchmark.h>

#include "console/ndk/kivo_ndk_feed.h"
#include "platform/input/kivo_input.h"

namespace {

using KivoSDK::KivoInput;

void BM_UpdateInputFrameAndClear(benchmark::State& state) {
  for (int device = 0; device < 4; ++device) {
    kivo_ndk_attach_device(device);
    kivo_ndk_set_axis(device, 0, 0.5f);
  }
  KivoInput::UpdateInputFrame();  // binds the library and fills the maps
  KivoInput::ClearButtonStates();
  int frame = 0;
  for (auto _ : state) {
    // One button changes per frame; feeding it costs a few nanoseconds of the total.
    const int device = frame % 4;
    if (frame / 4 % 2 == 0) {
      kivo_ndk_key_down(device, 96);
    } else {
      kivo_ndk_key_up(device, 96);
    }
    ++frame;
    KivoInput::UpdateInputFrame();
    KivoInput::ClearButtonStates();
  }
  benchmark::DoNotOptimize(KivoInput::GetButtonDown(96));
}
BENCHMARK(BM_UpdateInputFrameAndClear)->Unit(benchmark::kNanosecond);

}  // namespace
