// The published search over a community catalogue of 10,000 items sorted by
// rating, from the plugin's call to the results message reaching the game,
// beside the same query run straight on the database by the Java side of the
// same process. The console profile's latency is 0, so what is measured is
// the service's own work: the query, the items it makes and the message.
#include <benchmark/benchmark.h>
#include <jni.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bench/peer_ratio.h"
#include "console/host/jvm_host.h"
#include "content/kivo_content.h"
#include "engine/engine.h"
#include "engine/system_call.h"
#include "platform/engine_player.h"
#include "platform/kivo_engine_plugin.h"
#include "tests/support/process_folder.h"

namespace {

using tv::kivo::sdk::KivoEnginePlugin;
constexpr int ITEMS = 10000;
constexpr const char* USER = "5b1f0c3e-7d2a-4c61-9e8f-2a4b6c8d0e1f";
constexpr const char* CATALOGUE_CLASS = "tv/kivo/console/api/content/LargeCatalogue";

const std::filesystem::path& folder() {
  static const auto path = kivo::testing::processFolder("kivo-search-bench-");
  return path;
}
std::string catalogue() { return (folder() / "catalogue.db").string(); }

struct RemovedAtExit {
  ~RemovedAtExit() { std::filesystem::remove_all(folder()); }
};

// Counts the messages of the game's receiver that these benchmarks wait for.
class Receiver : public engine::Component {
 public:
  int initialized = 0;
  int results = 0;
  int count = -1;
  const engine::MethodTable& methods() const override {
    static const engine::MethodTable table =
        engine::MethodTable::of<Receiver>()
            .add("ContentInitListenerOnInitialized", &Receiver::Initialized)
            .add("ContentPublishedSearchListenerOnResults", &Receiver::Results);
    return table;
  }

 private:
  void Initialized(const std::string&) { ++initialized; }
  void Results(const std::string& payload) {
    ++results;
    const auto at = payload.find("\"count\":");
    count = at == std::string::npos ? -1 : std::stoi(payload.substr(at + 8));
  }
};

// A static call of the benchmark's Java class; false when it threw.
template <class Call>
bool callCatalogue(const char* name, const char* signature, Call call) {
  JNIEnv* env = console::host::JvmHost::env();
  jclass type = env->FindClass(CATALOGUE_CLASS);
  jmethodID method = type ? env->GetStaticMethodID(type, name, signature) : nullptr;
  if (method) call(env, type, method);
  const bool failed = env->ExceptionCheck();
  if (failed) {
    env->ExceptionDescribe();
    env->ExceptionClear();
  }
  if (type) env->DeleteLocalRef(type);
  return method && !failed;
}

jstring text(JNIEnv* env, const std::string& value) { return env->NewStringUTF(value.c_str()); }

// The console with its content service on a catalogue of ITEMS items, once
// per process; null when it cannot be had.
engine::Engine* console() {
  static const RemovedAtExit removed;
  // Never destroyed: the JVM's threads may post messages to it until the process ends.
  static engine::Engine& engine = *new engine::Engine;
  static Receiver* receiver = nullptr;
  static bool tried = false;
  if (tried) return receiver && receiver->initialized > 0 ? &engine : nullptr;
  tried = true;
  std::filesystem::create_directories(folder());
  std::ofstream(folder() / "profile.json") << R"({"startupLatencyMs": 0, "contentLatencyMs": 0, "gamer": {"uuid": ")"
                                           << USER << R"(", "username": "Bench"}})";
  console::host::JvmSettings settings;
  settings.leadingClassPath = {std::string(KIVO_FIXTURE_JAR_DIR) + "/bench-large-catalogue.jar"};
  settings.systemProperties = {"kivo.console.profile=" + (folder() / "profile.json").string(),
                               "kivo.console.dataDir=" + (folder() / "data").string(),
                               "kivo.console.communityDb=" + catalogue()};
  if (!console::host::JvmHost::boot(settings)) return nullptr;
  console::host::JvmHost::deliverMessagesTo(&engine);
  receiver = &engine.createObject("KivoGameObject").addComponent<Receiver>();
  engine::SystemCall call;
  if (!callCatalogue("fill", "(Ljava/lang/String;I)V", [](JNIEnv* env, jclass type, jmethodID method) {
        jstring path = text(env, catalogue());
        env->CallStaticVoidMethod(type, method, path, ITEMS);
        env->DeleteLocalRef(path);
      })) {
    return nullptr;
  }
  tv::kivo::sdk::KivoEnginePlugin plugin(tv::kivo::engine::EnginePlayer::currentActivity());
  KivoEnginePlugin::initKivoPlugin(R"([{"key":"tv.kivo.developer_id","value":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"}])");
  for (int attempt = 0; attempt < 6000 && receiver->initialized == 0; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    engine.step(1.0 / 60);
  }
  return receiver->initialized > 0 ? &engine : nullptr;
}

Receiver& receiverOf(engine::Engine& engine) { return *engine.find("KivoGameObject")->getComponent<Receiver>(); }

// From the call to the results message, delivered by the engine's frames as
// in the game. Between frames the main thread sleeps a tenth of a
// millisecond, leaving the CPU to the service thread as a paced game would.
void BM_PublishedSearchByRating10000(benchmark::State& state) {
  engine::Engine* engine = console();
  if (!engine) return state.SkipWithError("no content service");
  Receiver& receiver = receiverOf(*engine);
  for (auto _ : state) {
    const int before = receiver.results;
    {
      engine::SystemCall call;
      KivoEnginePlugin::getKivoContentPublished(tv::kivo::console::api::content::KivoContent::SortMethod::Rating);
    }
    while (receiver.results == before) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      engine->step(1.0 / 60);
    }
  }
  if (receiver.count != ITEMS) state.SkipWithError("the search did not list every item");
}
BENCHMARK(BM_PublishedSearchByRating10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DirectQueryByRating10000(benchmark::State& state) {
  if (!console()) return state.SkipWithError("no content service");
  int rows = 0;
  for (auto _ : state) {
    engine::SystemCall call;
    const bool answered = callCatalogue("query", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)I",
                                        [&](JNIEnv* env, jclass type, jmethodID method) {
                                          jstring path = text(env, catalogue());
                                          jstring order = text(env, "Rating");
                                          jstring user = text(env, USER);
                                          rows = env->CallStaticIntMethod(type, method, path, order, user);
                                          env->DeleteLocalRef(path);
                                          env->DeleteLocalRef(order);
                                          env->DeleteLocalRef(user);
                                        });
    if (!answered) return state.SkipWithError("the query failed");
  }
  if (rows != ITEMS) state.SkipWithError("the query did not read every item");
}
BENCHMARK(BM_DirectQueryByRating10000)->Unit(benchmark::kMillisecond)->UseRealTime();

const bench::PeerPair searchAgainstQuery("BM_PublishedSearchByRating10000/real_time",
                                         "BM_DirectQueryByRating10000/real_time", bench::PeerPair::Time::Real);

}  // namespace
