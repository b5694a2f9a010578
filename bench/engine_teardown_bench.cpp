// Cost of tearing an engine down: N objects with two components each, built
// as a scene and then destroyed with the engine; in the scheduled variant each
// component also has a repeating invocation, a delayed one and a routine
// waiting. "time_per_object" stays flat as N grows when destruction finds
// each entry (in the engine's lists and the scheduler's) without a search.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"

namespace {

class Part : public engine::Component {
 public:
  const engine::MethodTable& methods() const override {
    static const engine::MethodTable table = engine::MethodTable::of<Part>().add("Beat", &Part::Beat);
    return table;
  }
  void Beat() {}
  engine::Routine Wait() {
    for (;;) co_await engine::waitSeconds(10.0);
  }
};

void tearDown(benchmark::State& state, bool scheduled) {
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
    if (scheduled) {
      for (Part* part : engine->findAll<Part>()) {
        part->invokeRepeating("Beat", 5.0, 5.0);
        part->invoke("Beat", 7.0);
        part->startRoutine(part->Wait());
      }
    }
    engine->step(1.0 / 60);
    state.ResumeTiming();
    engine.reset();
  }
  state.counters["time_per_object"] = benchmark::Counter(
      static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EngineTeardown(benchmark::State& state) { tearDown(state, false); }
void BM_EngineTeardownScheduled(benchmark::State& state) { tearDown(state, true); }
BENCHMARK(BM_EngineTeardown)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineTeardownScheduled)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
