// One frame of each example screen loaded from the build list, with the
// callback receiver driving the platform input and the console's real Java
// side answering: the two navigation menus, the safe area, the gamer
// services screen (whose GUI passes ask the plugin whether it is up) and the
// input diagnostics (the controller model with all plots running, the four
// players' table, the virtual controller). Rendering is excluded: no renderer
// is plugged in. The goal is under 5 % of a 60 fps frame (833 µs) each.
// "uploads/s" counts the applies of the textures the scene's meshes show,
// per second of game time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "console/host/jvm_host.h"
#include "console/ndk/kivo_ndk_feed.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/renderers.h"
#include "engine/system_call.h"
#include "platform/kivo_sdk.h"
#include "scenes/build_list.h"
#include "scenes/scene_kit.h"
#include "tests/support/process_folder.h"

namespace {

const std::filesystem::path& folder() {
  static const auto path = kivo::testing::processFolder("kivo-example-bench-");
  return path;
}

struct RemovedAtExit {
  ~RemovedAtExit() { std::filesystem::remove_all(folder()); }
};

bool bootConsole() {
  static const RemovedAtExit removed;
  std::filesystem::create_directories(folder());
  std::ofstream(folder() / "profile.json") << R"({"startupLatencyMs": 0, "gamerInfoLatencyMs": 0})";
  console::host::JvmSettings settings;
  settings.systemProperties = {"kivo.console.profile=" + (folder() / "profile.json").string(),
                               "kivo.console.dataDir=" + (folder() / "data").string()};
  return console::host::JvmHost::boot(settings);
}

// Applies so far of every texture a mesh of the scene shows.
uint64_t textureUploads(const engine::Engine& engine) {
  uint64_t uploads = 0;
  for (const engine::MeshRenderer* renderer : engine.findAll<engine::MeshRenderer>()) {
    const auto& material = renderer->sharedMaterial();
    if (material && material->mainTexture()) uploads += material->mainTexture()->version();
  }
  return uploads;
}

bool pluginReady() {
  engine::SystemCall call;
  return KivoSDK::isPluginInitComplete();
}

// With `busyController`, player 0 holds P and pushes the left stick to 0.7 throughout.
void BM_ExampleScreenFrame(benchmark::State& state, const char* scene, bool busyController = false) {
  if (!bootConsole()) return state.SkipWithError("no console");
  engine::Log::setSinks({});
  engine::Engine engine;
  console::host::JvmHost::deliverMessagesTo(&engine);
  kivo_ndk_attach_device(0);
  registerBuildList(engine);
  scene_kit::addCallbackReceiver(engine);
  engine.loadScene(scene);
  for (int attempt = 0; attempt < 2000 && !pluginReady(); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine.step(1.0 / 60);
  }
  if (!pluginReady()) return state.SkipWithError("the plugin never started");
  engine.step(1.0 / 60);
  if (engine.activeSceneName() != scene) return state.SkipWithError("the scene did not load");
  if (busyController) {
    kivo_ndk_set_axis(0, 0, 0.7f);
    kivo_ndk_key_down(0, 96);
  }
  const uint64_t uploadsBefore = textureUploads(engine);
  for (auto _ : state) engine.step(1.0 / 60);
  const double seconds = static_cast<double>(state.iterations()) / 60.0;
  state.counters["uploads/s"] = static_cast<double>(textureUploads(engine) - uploadsBefore) / seconds;
  if (busyController) {
    kivo_ndk_key_up(0, 96);
    kivo_ndk_set_axis(0, 0, 0.0f);
  }
  console::host::JvmHost::deliverMessagesTo(nullptr);
}
BENCHMARK_CAPTURE(BM_ExampleScreenFrame, SceneMain, "SceneMain")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ExampleScreenFrame, SceneGame, "SceneGame")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ExampleScreenFrame, SafeArea, "SafeArea")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ExampleScreenFrame, ShowProducts, "ShowProducts")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ExampleScreenFrame, InputDiagnostics, "InputDiagnostics", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ExampleScreenFrame, InputTest, "InputTest", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ExampleScreenFrame, VirtualController, "VirtualController", true)->Unit(benchmark::kMicrosecond);

}  // namespace
