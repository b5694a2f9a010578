// A console with its community content service for tests: the JVM under the
// JNI check with a profile that answers at once, a data directory and a
// community catalogue of the test's own (new, or a copy of the build's seeded
// one), an engine whose frames deliver the service's messages to a recording
// receiver, and the plugin started. Each case's console ends as the game's
// exit ends it, so cases run one after another in a process.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/host/jvm_host.h"
#include "engine/engine.h"
#include "engine/system_call.h"
#include "platform/engine_player.h"
#include "platform/kivo_engine_plugin.h"
#include "tests/support/jvm_test.h"
#include "tests/support/plugin_shutdown.h"
#include "tests/support/temporary_folder.h"

namespace kivo::testing {

struct Message {
  std::string name;
  std::string payload;
};

// The game's receiver, recording every content message in order.
class ContentReceiver : public engine::Component {
 public:
  std::vector<Message> messages;

  static constexpr const char* Names[] = {
      "OnSuccessInitializePlugin", "OnFailureInitializePlugin", "ContentInitListenerOnInitialized",
      "ContentInitListenerOnDestroyed", "ContentSaveListenerOnSuccess", "ContentSaveListenerOnError",
      "ContentPublishListenerOnSuccess", "ContentPublishListenerOnError", "ContentUnpublishListenerOnSuccess",
      "ContentUnpublishListenerOnError", "ContentDeleteListenerOnDeleted", "ContentDeleteListenerOnDeleteFailed",
      "ContentDownloadListenerOnComplete", "ContentDownloadListenerOnProgress", "ContentDownloadListenerOnFailed",
      "ContentInstalledSearchListenerOnResults", "ContentInstalledSearchListenerOnError",
      "ContentPublishedSearchListenerOnResults", "ContentPublishedSearchListenerOnError", "DebugLog", "DebugLogError"};

  const engine::MethodTable& methods() const override {
    static const engine::MethodTable table = withAll(std::make_index_sequence<std::size(Names)>());
    return table;
  }

 private:
  template <size_t Index>
  void Record(const std::string& payload) {
    messages.push_back({Names[Index], payload});
  }
  template <size_t... Index>
  static engine::MethodTable withAll(std::index_sequence<Index...>) {
    auto builder = engine::MethodTable::of<ContentReceiver>();
    (builder.add(Names[Index], &ContentReceiver::Record<Index>), ...);
    return builder;
  }
};

class ContentConsole {
 public:
  // The JVM boots once per process and keeps the folder's path, the same for
  // every case of the process; each case empties it at its start.
  const std::filesystem::path& folder() const { return folder_.path(); }

  console::host::JvmSettings settings() const {
    std::ofstream(folder() / "profile.json") << R"({"startupLatencyMs": 0, "contentLatencyMs": 0})";
    console::host::JvmSettings settings;
    settings.checkJni = true;
    settings.systemProperties = {"kivo.console.profile=" + (folder() / "profile.json").string(),
                                 "kivo.console.dataDir=" + (folder() / "data").string()};
    return settings;
  }

  // A copy in the console's folder of the catalogue the build seeded, for
  // tests that list a seeded catalogue without waiting for its seeding.
  std::string copyOfSeededCatalogue() const {
    const auto copy = folder() / "seeded-community.db";
    std::filesystem::copy_file(KIVO_SEEDED_CATALOGUE, copy, std::filesystem::copy_options::overwrite_existing);
    return copy.string();
  }

  // Runs the step inside a call of the engine into the system, as components do.
  template <class Step>
  auto inCall(Step step) {
    engine::SystemCall call;
    return step();
  }

  // Boots the JVM and wires the engine (once), then starts the plugin, whose
  // content service answers later. The service reads its catalogue's path at
  // each start: a case's own, whatever an earlier case of the process used.
  void startPlugin(const std::string& communityDb = "") {
    if (receiver == nullptr) {
      ASSERT_TRUE(console::host::JvmHost::boot(settings()));
      console::host::JvmHost::deliverMessagesTo(&engine);
      receiver = &engine.createObject("KivoGameObject").addComponent<ContentReceiver>();
    }
    setJavaProperty("kivo.console.communityDb", communityDb.empty() ? (folder() / "community.db").string() : communityDb);
    inCall([] {
      jobject activity = tv::kivo::engine::EnginePlayer::currentActivity();
      tv::kivo::sdk::KivoEnginePlugin plugin(activity);
      tv::kivo::sdk::KivoEnginePlugin::initKivoPlugin(
          R"([{"key":"tv.kivo.developer_id","value":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"}])");
    });
  }

  // The plugin started with its content service up.
  void start(const std::string& communityDb = "") {
    startPlugin(communityDb);
    awaitMessage("ContentInitListenerOnInitialized");
  }

  // The plugin's services write the folder from their own threads: they end
  // before it goes.
  ~ContentConsole() {
    console::host::JvmHost::deliverMessagesTo(nullptr);
    shutDownPlugin();
  }

  // Steps frames until the message has arrived (after those already seen);
  // answers its payload.
  std::string awaitMessage(const std::string& name) {
    // A minute at most: a loaded machine may take long to seed a new catalogue.
    for (int attempt = 0; attempt < 12000; ++attempt) {
      for (; seen_ < receiver->messages.size(); ++seen_) {
        if (receiver->messages[seen_].name == name) return receiver->messages[seen_++].payload;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      engine.step(1.0 / 60);
    }
    ADD_FAILURE() << "no " << name << " message arrived";
    return {};
  }

  engine::Engine engine;
  ContentReceiver* receiver = nullptr;

 private:
  static void setJavaProperty(const std::string& name, const std::string& value) {
    JNIEnv* env = console::host::JvmHost::env();
    jclass system = env->FindClass("java/lang/System");
    ASSERT_NE(system, nullptr);
    jmethodID set =
        env->GetStaticMethodID(system, "setProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    jstring key = env->NewStringUTF(name.c_str());
    jstring text = env->NewStringUTF(value.c_str());
    jobject previous = env->CallStaticObjectMethod(system, set, key, text);
    ASSERT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(previous);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(key);
    env->DeleteLocalRef(system);
  }

  TemporaryFolder folder_{"kivo-content-"};
  size_t seen_ = 0;
};

}  // namespace kivo::testing
