// The plugin facade against the console's real plugin: every one of the 24
// identifiers found, the start-up and gamer answers by message, the game data
// kept, and the screen requests reaching the engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "console/host/jvm_host.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/engine_player.h"
#include "platform/json_array.h"
#include "platform/json_object.h"
#include "platform/kivo_engine_plugin.h"
#include "tests/support/jvm_test.h"
#include "tests/support/process_folder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Pair;
using tv::kivo::sdk::KivoEnginePlugin;

// The game's receiver, recording what the plugin sends.
class Receiver : public engine::Component {
 public:
  // Method name and payload in order of arrival. The tests address entries by index and
  // awaitMessages counts them.
  std::vector<std::pair<std::string, std::string>> messages;
  const engine::MethodTable& methods() const override {
    // The table is static, so it is built at the first call and the returned reference stays valid
    // afterwards.
    static const engine::MethodTable table =
        engine::MethodTable::of<Receiver>()
            .add("OnSuccessInitializePlugin", &Receiver::OnSuccessInitializePlugin)
            .add("OnFailureInitializePlugin", &Receiver::OnFailureInitializePlugin)
            .add("RequestGamerInfoSuccessListener", &Receiver::RequestGamerInfoSuccessListener)
            // The started plugin brings the content service up, which says so.
            .add("ContentInitListenerOnInitialized", &Receiver::ContentInitListenerOnInitialized);
    return table;
  }
  void OnSuccessInitializePlugin(const std::string& payload) { messages.emplace_back("OnSuccessInitializePlugin", payload); }
  void OnFailureInitializePlugin(const std::string& payload) { messages.emplace_back("OnFailureInitializePlugin", payload); }
  // It must be in the table to be received but adds no entry: one more would end awaitMessages
  // early and move the gamer answer away from index 1.
  void ContentInitListenerOnInitialized() {}
  void RequestGamerInfoSuccessListener(const std::string& payload) {
    messages.emplace_back("RequestGamerInfoSuccessListener", payload);
  }
};

// Calls the plugin from inside the engine's frames, as the system does.
class PluginUser : public engine::Component {
 public:
  std::function<void()> next;
  void onUpdate() override {
    // The exchange empties next before the step runs, so a step runs in one frame only, and a step
    // that sets next again does not have its successor wiped.
    if (next) std::exchange(next, nullptr)();
  }
};

class ConsolePlugin : public kivo::testing::JvmTest {
 protected:
  std::vector<std::string> systemProperties() const override {
    const auto folder = kivo::testing::processFolder("plugin-facade-");
    // The stream is a temporary, so it is closed at the end of this statement and the profile is
    // complete on disk before its path is handed out.
    std::ofstream(folder / "profile.json") << R"({"startupLatencyMs": 0, "gamerInfoLatencyMs": 0,
        "gamer": {"uuid": "11111111-2222-4333-8444-555555555555", "username": "Zoë 🎮"}})";
    return {"kivo.console.profile=" + (folder / "profile.json").string(), "kivo.console.dataDir=" + (folder / "data").string()};
  }

  void SetUp() override {
    JvmTest::SetUp();
    // Messages are routed to the engine before a test makes its first plugin call, so an early
    // answer has somewhere to go.
    console::host::JvmHost::deliverMessagesTo(&engine);
    receiver = &engine.createObject("KivoGameObject").addComponent<Receiver>();
    user = &engine.createObject("User").addComponent<PluginUser>();
    // Capturing starts last, which keeps lines logged during the set-up out of the tests'
    // expectations.
    log = engine::Log::capture();
  }
  void TearDown() override {
    // The host gives up the engine first, because the engine is a member of this fixture and is
    // destroyed after TearDown.
    console::host::JvmHost::deliverMessagesTo(nullptr);
    JvmTest::TearDown();
  }

  // Runs the step inside the next frame.
  void inFrame(std::function<void()> step) {
    // The step runs within the engine.step below, so its effects can be checked as soon as inFrame
    // returns.
    user->next = std::move(step);
    engine.step(1.0 / 60);
  }

  // Steps frames until COUNT messages have arrived from the plugin's thread.
  void awaitMessages(size_t count) {
    // Messages are handed over in frames, so waiting alone would not bring them: each turn sleeps
    // 10 ms and then steps. With 1000 turns the wait ends after about 10 seconds at the least if
    // nothing comes.
    for (int attempt = 0; attempt < 1000 && receiver->messages.size() < count; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      engine.step(1.0 / 60);
    }
    ASSERT_GE(receiver->messages.size(), count);
  }

  engine::Engine engine;
  Receiver* receiver = nullptr;
  PluginUser* user = nullptr;
  std::shared_ptr<engine::CapturingLogSink> log;
};

TEST_F(ConsolePlugin, StartsWithTheStartUpArrayAndAnswersItsCalls) {
  inFrame([] {
    jobject activity = tv::kivo::engine::EnginePlayer::currentActivity();
    KivoEnginePlugin plugin(activity);
    EXPECT_NE(plugin.GetInstance(), nullptr);
    // Making the plugin object does not start the plugin; that takes initKivoPlugin and its
    // answer.
    EXPECT_FALSE(KivoEnginePlugin::isInitialized());
    org::json::JSONArray settings;
    org::json::JSONObject developer;
    developer.put("key", "tv.kivo.developer_id");
    developer.put("value", "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    settings.put(0, &developer);
    KivoEnginePlugin::initKivoPlugin(settings.toString().value_or(""));
  });
  // The start-up answer comes by message from another thread, so the calls that need a started
  // plugin wait for a later frame.
  awaitMessages(1);
  EXPECT_THAT(receiver->messages, ElementsAre(Pair("OnSuccessInitializePlugin", "")));
  // The look-up runs in a fixed order and stops at the first method it cannot find. This
  // identifier is the last of them, so finding it set proves the ones before it.
  EXPECT_NE(KivoEnginePlugin::_jmGetStringArray.id, nullptr) << "all 24 identifiers were found";

  inFrame([] {
    EXPECT_TRUE(KivoEnginePlugin::isInitialized());
    KivoEnginePlugin::putGameData("best score", "12 500 ✈");
    EXPECT_EQ(KivoEnginePlugin::getGameData("best score"), "12 500 ✈");
    EXPECT_TRUE(KivoEnginePlugin::isRunningOnKIVOSupportedHardware());
    EXPECT_THAT(KivoEnginePlugin::getDeviceHardwareName().value_or(""), Not(IsEmpty()));
    // An unknown resource name is answered with empty text, not with an empty optional, and logs
    // no error.
    EXPECT_EQ(KivoEnginePlugin::getStringResource("no such resource"), "");
    KivoEnginePlugin::requestGamerInfo();
    // The engine's value is read further down, after awaitMessages has stepped the frames that
    // carry the request over.
    KivoEnginePlugin::setSafeArea(0.8f);
  });
  // The count runs from the start of the test, so 2 means the start-up answer plus one more.
  awaitMessages(2);
  ASSERT_EQ(receiver->messages[1].first, "RequestGamerInfoSuccessListener");
  inFrame([this] {
    org::json::JSONObject gamer(receiver->messages[1].second);
    EXPECT_EQ(gamer.getString("uuid"), "11111111-2222-4333-8444-555555555555");
    EXPECT_EQ(gamer.getString("username"), "Zoë 🎮");
  });
  // The Receiver of this test records the answer but leaves the flag alone, so it is still set
  // although the answer has arrived.
  EXPECT_TRUE(KivoEnginePlugin::m_pendingRequestGamerInfo) << "only the receiver clears it";
  EXPECT_FLOAT_EQ(engine.screen().safeArea(), 0.8f);
  EXPECT_THAT(log->texts(engine::LogLevel::Error), IsEmpty());
}

}  // namespace
