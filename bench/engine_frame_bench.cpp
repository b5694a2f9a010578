// Cost of one engine frame (Engine::step) for a scene of objects that each
// carry two components: one moving the object every frame, one turning it
// late in the frame. "time_per_object" is the frame's cost divided by the
// number of objects (printed with its unit, e.g. "190ns").
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/transform.h"

namespace {

class Drifter : public engine::Component {
 protected:
  void onUpdate() override {
    transform().translate({0.0f, 0.0f, static_cast<float>(sceneObject().engine().clock().deltaTime())});
  }
};

class Banker : public engine::Component {
 protected:
  void onLateUpdate() override { transform().rotate({0.0f, 0.0f, 1.0f}); }
};

void BM_EngineFrame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  engine::Engine engine;
  engine.addScene("Bench", [objects](engine::Engine& e) {
    for (int i = 0; i < objects; ++i) {
      engine::SceneObject& object = e.createObject("Object");
      object.transform().setPosition({static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40)});
      object.addComponent<Drifter>();
      object.addComponent<Banker>();
    }
  });
  engine.loadSceneNow(0);
  // The start pass and the first fixed step (where every component leaves
  // the lists of steps it does not replace) are not part of a steady frame.
  engine.step(1.0 / 60);
  engine.step(1.0 / 60);
  for (auto _ : state) engine.step(1.0 / 60);
  // CPU seconds per frame and object.
  state.counters["time_per_object"] = benchmark::Counter(
      static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["objects"] = objects;
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
