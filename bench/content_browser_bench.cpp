// The community content browser's screen: one frame (a layout and a repaint
// pass of the immediate-mode GUI) with 50 rows of the seeded catalogue listed,
// against the console's real content service in a temporary data directory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "console/host/jvm_host.h"
#include "content/kivo_community_content.h"
#include "engine/engine.h"
#include "engine/system_call.h"
#include "platform/engine_player.h"
#include "platform/kivo_engine_plugin.h"
#include "tests/support/process_folder.h"

namespace {

using tv::kivo::sdk::KivoEnginePlugin;
constexpr int ROWS = 50;

// The path is made on the first call and then kept, so every use in the process gets the same
// folder.
const std::filesystem::path& folder() {
  static const auto path = kivo::testing::processFolder("kivo-content-bench-");
  return path;
}

struct RemovedAtExit {
  ~RemovedAtExit() { std::filesystem::remove_all(folder()); }
};

// The console booted and its content service up; false when it cannot be.
bool startConsole() {
  static const RemovedAtExit removed;
  std::filesystem::create_directories(folder());
  // The stream is a temporary: it closes at the end of the statement, so the profile is complete
  // on disk before the JVM boots and can read it.
  std::ofstream(folder() / "profile.json") << R"({"startupLatencyMs": 0, "contentLatencyMs": 0})";
  console::host::JvmSettings settings;
  settings.systemProperties = {"kivo.console.profile=" + (folder() / "profile.json").string(),
                               "kivo.console.dataDir=" + (folder() / "data").string(),
                               "kivo.console.communityDb=" + (folder() / "community.db").string()};
  if (!console::host::JvmHost::boot(settings)) return false;
  engine::SystemCall call;
  tv::kivo::sdk::KivoEnginePlugin plugin(tv::kivo::engine::EnginePlayer::currentActivity());
  KivoEnginePlugin::initKivoPlugin(R"([{"key":"tv.kivo.developer_id","value":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"}])");
  // 6000 tries with 10 ms between them: gives up after about a minute.
  for (int attempt = 0; attempt < 6000; ++attempt) {
    engine::SystemCall poll;
    auto service = KivoEnginePlugin::getKivoContent();
    if (service && service->isInitialized()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The catalogue's items, repeated to fill ROWS rows.
KivoSDK::KivoModList catalogueRows() {
  engine::SystemCall call;
  KivoEnginePlugin::getKivoContentPublished(KivoCommunityContent::SortMethod::Rating);
  // The search is asked for once above and answers later, so its results are polled for, again for
  // about a minute.
  for (int attempt = 0; attempt < 6000; ++attempt) {
    engine::SystemCall poll;
    auto found = KivoEnginePlugin::getKivoContentPublishedResults();
    // An empty list counts as no answer yet, which also keeps the modulo below from dividing by
    // zero.
    if (found && !found->empty()) {
      auto rows = std::make_shared<std::vector<std::shared_ptr<KivoCommunityContent::KivoMod>>>();
      std::vector<std::shared_ptr<KivoCommunityContent::KivoMod>> items(std::make_move_iterator(found->begin()),
                                                                         std::make_move_iterator(found->end()));
      // With 20 items, row 20 shows item 0 again. Repeated rows share one object and are not
      // copies.
      for (int i = 0; i < ROWS; ++i) rows->push_back(items[static_cast<size_t>(i) % items.size()]);
      return rows;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return nullptr;
}

// Everything before the loop is set-up and is not timed: the console, the catalogue and the
// listing of the rows.
void BM_BrowserFrameWith50Rows(benchmark::State& state) {
  if (!startConsole()) return state.SkipWithError("no content service");
  const KivoSDK::KivoModList rows = catalogueRows();
  if (!rows) return state.SkipWithError("no catalogue");
  engine::Engine engine;
  auto& browser = engine.createObject("CommunityContent").addComponent<KivoCommunityContent>();
  browser.ContentPublishedSearchOnResults(rows, ROWS);
  // Done once outside the loop, so that the measured frames only show rows that are already there.
  engine.step(1.0 / 60);  // lists the rows
  // Keeps a browser that lists too few rows from passing as a fast one.
  if (browser.widgets().size() != ROWS) return state.SkipWithError("rows not listed");
  for (auto _ : state) engine.step(1.0 / 60);
}
BENCHMARK(BM_BrowserFrameWith50Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
