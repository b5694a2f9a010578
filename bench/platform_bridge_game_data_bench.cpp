// The console's game-data store as the game reaches it: one write (a SQLite
// transaction in WAL mode) and one read through the plugin facade, with a
// fresh store in a temporary data directory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "console/host/jvm_host.h"
#include "engine/system_call.h"
#include "platform/kivo_engine_plugin.h"
#include "tests/support/process_folder.h"

namespace {

using tv::kivo::sdk::KivoEnginePlugin;

const std::filesystem::path& dataDirectory() {
  static const auto folder = kivo::testing::processFolder("kivo-game-data-bench-");
  return folder;
}

// The store's folder goes when the run ends.
struct RemovedAtExit {
  std::filesystem::path folder;
  ~RemovedAtExit() { std::filesystem::remove_all(folder); }
};

bool bootConsole() {
  static const RemovedAtExit removed{dataDirectory()};
  console::host::JvmSettings settings;
  settings.systemProperties = {"kivo.console.dataDir=" + dataDirectory().string(), "kivo.app.id=tv.kivo.bench"};
  return console::host::JvmHost::boot(settings);
}

void BM_PutGameData(benchmark::State& state) {
  if (!bootConsole()) return state.SkipWithError("no JVM");
  int i = 0;
  for (auto _ : state) {
    engine::SystemCall call;
    KivoEnginePlugin::putGameData("score-" + std::to_string(i++ % 64), "a value of some twenty bytes");
  }
}
BENCHMARK(BM_PutGameData)->Unit(benchmark::kMicrosecond);

void BM_GetGameData(benchmark::State& state) {
  if (!bootConsole()) return state.SkipWithError("no JVM");
  {
    engine::SystemCall call;
    KivoEnginePlugin::putGameData("high-score", "123456");
  }
  for (auto _ : state) {
    engine::SystemCall call;
    benchmark::DoNotOptimize(KivoEnginePlugin::getGameData("high-score"));
  }
}
BENCHMARK(BM_GetGameData)->Unit(benchmark::kMicrosecond);

}  // namespace
