// Cost of tearing an engine down: N objects with two components each, built
// as a scene and then destroyed with the engine. "time_per_object" stays flat
// as N grows when destruction finds each entry without searching the lists.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"

namespace {

class Part : public engine::Component {};

void BM_EngineTeardown(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>();
    engine->addScene("Bench", [objects](engine::Engine& e) {
      for (int i = 0; i < objects; ++i) {
        engine::SceneObject& object = e.createObject("Object");
        object.addComponent<Part>();
        object.addComponent<Part>();
      }
    });
    engine->loadSceneNow(0);
    engine->step(1.0 / 60);
    state.ResumeTiming();
    engine.reset();
  }
  state.counters["time_per_object"] = benchmark::Counter(
      static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineTeardown)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
