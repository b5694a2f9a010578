// The Java bridge in a release build: a plugin facade call (isInitialized,
// which repeats the plugin's 24 look-ups) beside its raw-JNI floor (the same
// 24 look-ups and one static call), the start-up JSON built and printed, and
// a 256 × 256 texture taken to a Java bitmap and back.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/peer_ratio.h"
#include "console/host/jvm_host.h"
#include "content/texture_bitmap_conversion.h"
#include "engine/log.h"
#include "engine/system_call.h"
#include "platform/json_array.h"
#include "platform/json_object.h"
#include "platform/kivo_engine_plugin.h"

namespace {

using tv::kivo::sdk::KivoEnginePlugin;

// Boots the JVM on the first call and hands back the same environment afterwards, so whichever
// benchmark runs first pays for the start-up. A JNIEnv belongs to the thread that obtained it, so
// every caller must run on that same thread.
JNIEnv* bootedEnv() {
  static JNIEnv* env = [] {
    // The conversions' plain lines would measure the terminal.
    engine::Log::setSinks({});
    // Without a JVM no benchmark here can run, so a failed boot ends the whole program instead of
    // skipping one case.
    if (!console::host::JvmHost::boot({})) std::abort();
    return console::host::JvmHost::env();
  }();
  return env;
}

void BM_PluginIsInitialized(benchmark::State& state) {
  // Called ahead of the loop to keep the JVM's start-up out of the timing.
  bootedEnv();
  for (auto _ : state) benchmark::DoNotOptimize(KivoEnginePlugin::isInitialized());
}
BENCHMARK(BM_PluginIsInitialized);

// The floor: what any facade that looks its identifiers up before each call must do.
void BM_RawJniLookUpsAndCall(benchmark::State& state) {
  JNIEnv* env = bootedEnv();
  struct Row {
    const char* name;
    const char* signature;
  };
  // These 23 static methods plus the constructor make up the 24 look-ups. Order matters: row i
  // lands in ids[i + 1], and the call in the loop picks its method by that index.
  static constexpr Row Statics[] = {
      {"initKivoPlugin", "(Ljava/lang/String;)V"},
      {"isInitialized", "()Z"},
      {"getDeviceHardwareName", "()Ljava/lang/String;"},
      {"getGameData", "(Ljava/lang/String;)Ljava/lang/String;"},
      {"putGameData", "(Ljava/lang/String;Ljava/lang/String;)V"},
      {"requestGamerInfo", "()V"},
      {"isRunningOnKIVOSupportedHardware", "()Z"},
      {"setSafeArea", "(F)V"},
      {"clearFocus", "()V"},
      {"getKivoContent", "()Ltv/kivo/console/api/content/KivoContent;"},
      {"saveKivoMod", "(Ltv/kivo/console/api/content/KivoMod;Ltv/kivo/console/api/content/KivoMod$Editor;)V"},
      {"getKivoContentInstalled", "()V"},
      {"getKivoContentInstalledResults", "()[Ltv/kivo/console/api/content/KivoMod;"},
      {"getKivoContentPublished", "(Ljava/lang/String;)V"},
      {"getKivoContentPublishedResults", "()[Ltv/kivo/console/api/content/KivoMod;"},
      {"contentDelete", "(Ltv/kivo/console/api/content/KivoMod;)V"},
      {"contentDownload", "(Ltv/kivo/console/api/content/KivoMod;)V"},
      {"contentPublish", "(Ltv/kivo/console/api/content/KivoMod;)V"},
      {"contentUnpublish", "(Ltv/kivo/console/api/content/KivoMod;)V"},
      {"getFloat", "(Ljava/lang/Float;)F"},
      {"getBitmapArray", "(Ljava/util/List;)[Landroid/graphics/Bitmap;"},
      {"getKivoModScreenshotArray", "(Ljava/util/List;)[Ltv/kivo/console/api/content/KivoModScreenshot;"},
      {"getStringArray", "(Ljava/util/List;)[Ljava/lang/String;"},
  };
  jclass local = env->FindClass("tv/kivo/sdk/KivoEnginePlugin");
  // A global reference keeps the class loaded, and method IDs stay valid only as long as it is.
  auto plugin = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  jmethodID ids[24] = {};
  for (auto _ : state) {
    // Slot 0 is the constructor, an instance method, so it needs GetMethodID and stays out of the
    // static table.
    ids[0] = env->GetMethodID(plugin, "<init>", "(Landroid/app/Activity;)V");
    for (size_t i = 0; i < std::size(Statics); ++i) {
      ids[i + 1] = env->GetStaticMethodID(plugin, Statics[i].name, Statics[i].signature);
    }
    // ids[2] is row 1, isInitialized, the same Java method the facade benchmark asks for.
    benchmark::DoNotOptimize(env->CallStaticBooleanMethod(plugin, ids[2]));
  }
  env->DeleteGlobalRef(plugin);
}
BENCHMARK(BM_RawJniLookUpsAndCall);

// Registered during static initialisation, before main runs. Both strings must equal the printed
// benchmark names; if a filter leaves one out, no ratio is printed. With 6 µs against 4 µs the
// line ends in 1.50x.
const bench::PeerPair plugin{"BM_PluginIsInitialized", "BM_RawJniLookUpsAndCall"};

// The receiver's start-up JSON: one {"key", "value"} object in an array, printed.
void BM_StartUpJsonBuildAndPrint(benchmark::State& state) {
  bootedEnv();
  for (auto _ : state) {
    // Built anew in every iteration, so its cost is part of the figure; declared first, it is
    // destroyed after both JSON objects.
    engine::SystemCall call;
    org::json::JSONArray settings;
    org::json::JSONObject developer;
    developer.put("key", "tv.kivo.developer_id");
    developer.put("value", "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    settings.put(0, &developer);
    benchmark::DoNotOptimize(settings.toString());
  }
}
BENCHMARK(BM_StartUpJsonBuildAndPrint)->Unit(benchmark::kMicrosecond);

void BM_BitmapRoundTrip256(benchmark::State& state) {
  bootedEnv();
  engine::Texture2D texture(256, 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      // Each pixel gets its own colour, e.g. (3, 5) becomes red 3, green 5, blue 6; coordinates
      // stop at 255, so the casts lose nothing.
      texture.setPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y), 255});
    }
  }
  for (auto _ : state) {
    engine::SystemCall call;
    auto bitmap = content::textureToBitmap(texture);
    // The bitmap made from the texture is converted straight back, so one iteration covers both
    // directions, including creating and releasing the results.
    benchmark::DoNotOptimize(content::bitmapToTexture(*bitmap));
  }
}
BENCHMARK(BM_BitmapRoundTrip256)->Unit(benchmark::kMicrosecond);

}  // namespace
