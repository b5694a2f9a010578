// The callback receiver and the SDK facade with the real JVM and the console's
// Java side under the JNI check, through real frames: the plugin's start-up
// from the receiver with its retries (also without a JVM, where the start
// cannot be sent), every message reaching its listeners,
// the registries' rule for changes during a walk, the controller poll, the
// default input and the input mode switches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "console/host/console_requests.h"
#include "console/host/jvm_host.h"
#include "console/ndk/kivo_ndk_feed.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/system_call.h"
#include "platform/input/input_mode_switches.h"
#include "platform/input/kivo_input.h"
#include "platform/kivo_engine_plugin.h"
#include "platform/kivo_game_object.h"
#include "platform/kivo_sdk.h"
#include "tests/support/jvm_test.h"
#include "tests/support/process_folder.h"
#include "tests/support/recording_listener.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using kivo::testing::RecordingListener;

class ReceiverTest : public kivo::testing::JvmTest {
 protected:
  // The console profile of the test: start-up answers come at once.
  virtual std::string profile() const { return R"({"startupLatencyMs": 0, "gamerInfoLatencyMs": 0})"; }

  std::vector<std::string> systemProperties() const override {
    const auto folder = kivo::testing::processFolder("kivo-receiver-");
    std::ofstream(folder / "profile.json") << profile();
    return {"kivo.console.profile=" + (folder / "profile.json").string(),
            "kivo.console.dataDir=" + (folder / "data").string()};
  }

  void SetUp() override {
    JvmTest::SetUp();
    console::host::JvmHost::deliverMessagesTo(&engine);
    log = engine::Log::capture();
    for (int device = 0; device < 4; ++device) kivo_ndk_detach_device(device);
    // The facade's static set-up makes the Java plugin object, inside a call
    // into the system as when the receiver is its first user.
    engine::SystemCall call;
    KivoSDK::GetUseDefaultInput();
  }

  static bool pluginReady() {
    engine::SystemCall call;
    return KivoSDK::isPluginInitComplete();
  }

  void TearDown() override {
    console::host::JvmHost::deliverMessagesTo(nullptr);
    JvmTest::TearDown();
  }

  KivoGameObject& addReceiver() {
    return engine.createObject(KivoGameObject::OBJECT_NAME).addComponent<KivoGameObject>();
  }

  void frame() { engine.step(1.0 / 60.0); }

  // Steps frames (with a little real time for the Java side's thread) until
  // the plugin reports itself initialized; at most ten seconds of waiting.
  void awaitPlugin() {
    for (int attempt = 0; attempt < 1000 && !log->contains("KIVO Plugin Initialized."); ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      frame();
    }
    ASSERT_TRUE(log->contains("KIVO Plugin Initialized."));
  }

  // A message to the receiver as the console's Java side sends it, delivered by the next frame.
  void sendAsConsole(const std::string& method, const std::string& payload) {
    jclass player = env->FindClass("tv/kivo/engine/EnginePlayer");
    ASSERT_NE(player, nullptr);
    const jmethodID sendMessage =
        env->GetStaticMethodID(player, "sendMessage", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    ASSERT_NE(sendMessage, nullptr);
    jstring object = env->NewStringUTF(KivoGameObject::OBJECT_NAME);
    jstring name = env->NewStringUTF(method.c_str());
    jstring text = env->NewStringUTF(payload.c_str());
    env->CallStaticVoidMethod(player, sendMessage, object, name, text);
    ASSERT_FALSE(env->ExceptionCheck());
    for (jobject local : {static_cast<jobject>(player), static_cast<jobject>(object), static_cast<jobject>(name),
                          static_cast<jobject>(text)}) {
      env->DeleteLocalRef(local);
    }
  }

  std::vector<std::string> plainLines() const { return log->texts(engine::LogLevel::Plain); }
  std::vector<std::string> errors() const { return log->texts(engine::LogLevel::Error); }

  engine::Engine engine;
  std::shared_ptr<engine::CapturingLogSink> log;
};

TEST_F(ReceiverTest, StartsThePluginOneFrameAfterItsStartAndReportsSuccess) {
  addReceiver();
  EXPECT_THAT(plainLines(), Contains("KivoPluginVersion: VERSION=2.1.0.11"));
  frame();  // start: the routine waits one frame
  EXPECT_EQ(engine.screen().targetFrameRate(), 60);
  EXPECT_FALSE(pluginReady());
  awaitPlugin();
  EXPECT_TRUE(pluginReady());
  EXPECT_THAT(errors(), IsEmpty());
  EXPECT_EQ(KivoGameObject::Singleton()->sceneObject().name(), "KivoGameObject");
}

TEST_F(ReceiverTest, SupportedHardwareIsReportedOnlyOnceThePluginIsInitialized) {
  const auto supported = [] {
    engine::SystemCall call;
    return KivoSDK::isRunningOnKIVOSupportedHardware();
  };
  frame();
  EXPECT_FALSE(supported()) << "the console's hardware is supported, but nothing has started the plugin";
  addReceiver();
  awaitPlugin();
  EXPECT_TRUE(supported());
}

TEST(ReceiverWithoutAJvm, AStartThatCannotBeSentIsTriedAgainEverySecond) {
  auto log = engine::Log::capture();
  engine::Engine engine;
  engine.createObject(KivoGameObject::OBJECT_NAME).addComponent<KivoGameObject>();
  const auto failures = [&] {
    const auto lines = log->texts(engine::LogLevel::Plain);
    return std::count(lines.begin(), lines.end(), "initKivoPlugin failed: Failed to invoke initKivoPlugin.");
  };
  std::vector<int> failedAtFrame;
  for (int frame = 1; frame <= 200; ++frame) {
    const auto before = failures();
    engine.step(1.0 / 64.0);
    if (failures() > before) failedAtFrame.push_back(frame);
  }
  EXPECT_EQ(failedAtFrame, (std::vector<int>{2, 66, 130, 194}));  // the frame after the start, then every 64 frames
}

class FailingStartTest : public ReceiverTest {
 protected:
  std::string profile() const override {
    return R"({"startupLatencyMs": 0, "startupFailures": ["Console busy", "Still busy"]})";
  }
};

TEST_F(FailingStartTest, FailuresAreRetriedEverySecondUntilTheStartSucceeds) {
  addReceiver();
  std::vector<double> failedAt;
  for (int attempt = 0; attempt < 2000 && !log->contains("KIVO Plugin Initialized."); ++attempt) {
    const size_t before = plainLines().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    frame();
    for (size_t i = before; i < plainLines().size(); ++i) {
      if (plainLines()[i].rfind("initKivoPlugin failed: ", 0) == 0) failedAt.push_back(engine.clock().time());
    }
  }
  ASSERT_TRUE(log->contains("KIVO Plugin Initialized."));
  EXPECT_THAT(plainLines(), Contains("initKivoPlugin failed: Console busy"));
  EXPECT_THAT(plainLines(), Contains("initKivoPlugin failed: Still busy"));
  ASSERT_EQ(failedAt.size(), 2u);
  EXPECT_GE(failedAt[1] - failedAt[0], 1.0 - 1e-6);  // the retry waits one second of game time
  EXPECT_TRUE(pluginReady());
}

// The console answers every start-up, and may repeat a failure many times
// over: while a retry waits, a flood of failures sent the Java side's way
// starts no other, so the starts still come one a second.
TEST_F(FailingStartTest, AFloodOfFailuresKeepsOneRetryPending) {
  KivoGameObject& receiver = addReceiver();
  for (int attempt = 0; attempt < 2000 && !log->contains("initKivoPlugin failed: Console busy"); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    frame();
  }
  ASSERT_TRUE(log->contains("initKivoPlugin failed: Console busy"));
  const double firstFailure = engine.clock().time();

  for (int i = 0; i < 20; ++i) sendAsConsole("OnFailureInitializePlugin", "Flood " + std::to_string(i));
  frame();  // delivers them
  EXPECT_THAT(plainLines(), Contains("initKivoPlugin failed: Flood 19"));
  EXPECT_EQ(engine.scheduler().routineCount(receiver), 1u);

  std::vector<double> answeredAt;  // the console's answers to the starts after the first
  for (int attempt = 0; attempt < 3000 && !log->contains("KIVO Plugin Initialized."); ++attempt) {
    const size_t before = plainLines().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    frame();
    ASSERT_LE(engine.scheduler().routineCount(receiver), 1u);
    const std::vector<std::string> lines = plainLines();
    for (size_t i = before; i < lines.size(); ++i) {
      if (lines[i] == "initKivoPlugin failed: Still busy" || lines[i] == "KIVO Plugin Initialized.") {
        answeredAt.push_back(engine.clock().time());
      }
    }
  }
  ASSERT_TRUE(log->contains("KIVO Plugin Initialized."));
  ASSERT_EQ(answeredAt.size(), 2u);
  EXPECT_GE(answeredAt[0] - firstFailure, 1.0 - 1e-6);
  EXPECT_GE(answeredAt[1] - answeredAt[0], 1.0 - 1e-6);
  EXPECT_EQ(engine.scheduler().routineCount(receiver), 0u);
}

// A failure the console repeats after the plugin has started leaves a retry
// pending; the success that follows drops it, so no start is sent again.
TEST_F(ReceiverTest, ASuccessDropsTheRetryThatAStrayFailureLeftPending) {
  KivoGameObject& receiver = addReceiver();
  awaitPlugin();
  ASSERT_EQ(engine.scheduler().routineCount(receiver), 0u);
  sendAsConsole("OnFailureInitializePlugin", "Stray");
  frame();
  EXPECT_THAT(plainLines(), Contains("initKivoPlugin failed: Stray"));
  ASSERT_EQ(engine.scheduler().routineCount(receiver), 1u);
  sendAsConsole("OnSuccessInitializePlugin", "");
  frame();
  EXPECT_EQ(engine.scheduler().routineCount(receiver), 0u);
  // Past the second the retry would have waited, and a later failure still retries.
  for (int i = 0; i < 90; ++i) frame();
  EXPECT_EQ(engine.scheduler().routineCount(receiver), 0u);
  sendAsConsole("OnFailureInitializePlugin", "Busy again");
  frame();
  EXPECT_EQ(engine.scheduler().routineCount(receiver), 1u);
}

struct MessageCase {
  const char* message;
  const char* payload;
  const char* call;  // what the listener hears
};

TEST_F(ReceiverTest, EveryMessageReachesItsListenersWithThePayloadMembersOrTheirDefaults) {
  addReceiver();
  RecordingListener listener;
  listener.registerEverywhere();
  const std::vector<MessageCase> cases = {
      {"onMenuAppearing", "", "KivoMenuAppearing"},
      {"onPause", "", "KivoOnPause"},
      {"onResume", "ignored", "KivoOnResume"},
      {"ContentInitListenerOnInitialized", "", "ContentInitializedOnInitialized"},
      {"ContentInitListenerOnDestroyed", "", "ContentInitializedOnDestroyed"},
      {"ContentSaveListenerOnSuccess", "", "ContentSaveOnSuccess(none)"},
      {"ContentSaveListenerOnError", R"({"code": 3, "reason": "disk full"})", "ContentSaveOnError(none, 3, disk full)"},
      {"ContentSaveListenerOnError", "{}", "ContentSaveOnError(none, 0, )"},
      {"ContentPublishListenerOnSuccess", "", "ContentPublishOnSuccess(none)"},
      {"ContentPublishListenerOnError", R"({"code": 7})", "ContentPublishOnError(none, 7, )"},
      {"ContentUnpublishListenerOnSuccess", "", "ContentUnpublishOnSuccess(none)"},
      {"ContentUnpublishListenerOnError", R"({"reason": "gone"})", "ContentUnpublishOnError(none, 0, gone)"},
      {"ContentDeleteListenerOnDeleted", "", "ContentDeleteOnDeleted(none)"},
      {"ContentDeleteListenerOnDeleteFailed", R"({"code": 2, "reason": "in use"})",
       "ContentDeleteOnDeleteFailed(none, 2, in use)"},
      {"ContentDownloadListenerOnComplete", "", "ContentDownloadOnComplete(none)"},
      {"ContentDownloadListenerOnProgress", R"({"progress": 42})", "ContentDownloadOnProgress(none, 42)"},
      {"ContentDownloadListenerOnFailed", "", "ContentDownloadOnFailed(none)"},
      {"ContentInstalledSearchListenerOnResults", "{}", "ContentInstalledSearchOnResults(list, 0)"},
      {"ContentInstalledSearchListenerOnError", R"({"code": 5, "reason": "offline"})",
       "ContentInstalledSearchOnError(5, offline)"},
      {"ContentPublishedSearchListenerOnResults", R"({"count": 12})", "ContentPublishedSearchOnResults(list, 12)"},
      {"ContentPublishedSearchListenerOnError", "{}", "ContentPublishedSearchOnError(0, )"},
      {"RequestGamerInfoSuccessListener", R"({"uuid": "u-1", "username": "Ada"})", "RequestGamerInfoOnSuccess(u-1, Ada)"},
      {"RequestGamerInfoSuccessListener", R"({"username": "Bo"})", "RequestGamerInfoOnSuccess(, Bo)"},
      {"RequestGamerInfoFailureListener", R"({"not": "parsed"})", R"(RequestGamerInfoOnFailure(0, {"not": "parsed"}))"},
      {"RequestGamerInfoCancelListener", "", "RequestGamerInfoOnCancel"},
      // Not JSON where JSON is expected: the receiver goes on with the absent-member values.
      {"ContentDownloadListenerOnProgress", "not json", "ContentDownloadOnProgress(none, 0)"},
  };
  for (int i = 0; i < 3; ++i) frame();  // past the first controller poll, which tells its listeners
  for (const MessageCase& each : cases) {
    SCOPED_TRACE(std::string(each.message) + " " + each.payload);
    listener.calls.clear();
    engine.postMessage(KivoGameObject::OBJECT_NAME, each.message, each.payload);
    frame();
    EXPECT_THAT(listener.calls, ElementsAre(each.call));
  }
  engine.postMessage(KivoGameObject::OBJECT_NAME, "DebugLog", "plain words");
  engine.postMessage(KivoGameObject::OBJECT_NAME, "DebugLogError", "bad words");
  frame();
  EXPECT_THAT(plainLines(), Contains("plain words"));
  EXPECT_THAT(errors(), Contains("bad words"));
}

TEST_F(ReceiverTest, GamerInformationAnswersClearThePendingRequestFirst) {
  addReceiver();
  frame();
  class AskingAgain : public RecordingListener {
   public:
    void RequestGamerInfoOnFailure(int code, const std::string& message) override {
      pendingWhenCalled = tv::kivo::sdk::KivoEnginePlugin::m_pendingRequestGamerInfo;
      RecordingListener::RequestGamerInfoOnFailure(code, message);
    }
    bool pendingWhenCalled = true;
  } listener;
  KivoSDK::registerRequestGamerInfoListener(&listener);
  for (const char* message :
       {"RequestGamerInfoSuccessListener", "RequestGamerInfoFailureListener", "RequestGamerInfoCancelListener"}) {
    SCOPED_TRACE(message);
    tv::kivo::sdk::KivoEnginePlugin::m_pendingRequestGamerInfo = true;
    engine.postMessage(KivoGameObject::OBJECT_NAME, message, "{}");
    frame();
    EXPECT_FALSE(tv::kivo::sdk::KivoEnginePlugin::m_pendingRequestGamerInfo);
  }
  EXPECT_FALSE(listener.pendingWhenCalled);
}

TEST_F(ReceiverTest, AListenerThatUnregistersDuringAWalkEndsItWithAnError) {
  addReceiver();
  frame();
  class Leaving : public RecordingListener {
    void KivoOnPause() override {
      RecordingListener::KivoOnPause();
      KivoSDK::unregisterPauseListener(this);
    }
  } leaving;
  RecordingListener staying;
  RecordingListener twice;
  KivoSDK::registerPauseListener(&leaving);
  KivoSDK::registerPauseListener(&staying);
  KivoSDK::registerPauseListener(&staying);  // kept once
  KivoSDK::unregisterPauseListener(&twice);  // never registered: nothing changes
  EXPECT_EQ(KivoSDK::getPauseListeners().list().size(), 2u);

  engine.postMessage(KivoGameObject::OBJECT_NAME, "onPause", "");
  frame();
  EXPECT_EQ(leaving.calls, std::vector<std::string>{"KivoOnPause"});
  EXPECT_THAT(staying.calls, IsEmpty());
  EXPECT_THAT(errors(), Contains(testing::HasSubstr("A listener registry changed while it was walked")));

  engine.postMessage(KivoGameObject::OBJECT_NAME, "onPause", "");
  frame();
  EXPECT_EQ(leaving.calls.size(), 1u);
  EXPECT_EQ(staying.calls, std::vector<std::string>{"KivoOnPause"});
}

TEST_F(ReceiverTest, ThePollNotifiesAtTheFirstPhysicsStepThenAtMostEveryThreeSecondsOnChanges) {
  addReceiver();
  RecordingListener listener;
  KivoSDK::registerJoystickCalibrationListener(&listener);
  auto stepSeconds = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) engine.step(0.02);
  };
  engine.step(0.02);  // start; physics steps run from the next frame on
  EXPECT_FALSE(KivoSDK::Joysticks.has_value());
  engine.step(0.02);
  ASSERT_TRUE(KivoSDK::Joysticks.has_value());
  EXPECT_EQ(*KivoSDK::Joysticks, (std::vector<std::optional<std::string>>(4)));
  EXPECT_EQ(listener.calls.size(), 1u);  // nothing attached, still told once

  kivo_ndk_attach_named_device(1, "Kivo Controller");
  stepSeconds(2.5);  // within three seconds of the first poll: not read
  EXPECT_FALSE((*KivoSDK::Joysticks)[1].has_value());
  stepSeconds(1.0);
  EXPECT_EQ((*KivoSDK::Joysticks)[1], std::optional<std::string>("Kivo Controller"));
  EXPECT_EQ(listener.calls.size(), 2u);
  stepSeconds(6.5);  // two more polls, nothing changed
  EXPECT_EQ(listener.calls.size(), 2u);
}

TEST_F(ReceiverTest, APollDueExactlyThreeSecondsLaterWaitsUntilThoseSecondsHavePassed) {
  addReceiver();
  // Exact in binary, and longer than a physics step: every frame polls.
  constexpr double Frame = 1.0 / 32.0;
  for (int i = 0; i < 10 && !KivoSDK::Joysticks.has_value(); ++i) engine.step(Frame);
  ASSERT_TRUE(KivoSDK::Joysticks.has_value());
  kivo_ndk_attach_named_device(1, "Kivo Controller");
  for (int i = 0; i < 96; ++i) engine.step(Frame);
  EXPECT_FALSE((*KivoSDK::Joysticks)[1].has_value()) << "read at exactly three seconds";
  engine.step(Frame);
  EXPECT_EQ((*KivoSDK::Joysticks)[1], std::optional<std::string>("Kivo Controller"));
}

TEST_F(ReceiverTest, DefaultInputStopsRefreshAndPollForGoodWithNeutralAnswers) {
  auto& switchObject = engine.createObject("Switch");
  switchObject.addComponent<KivoDefaultInput>();
  addReceiver();
  RecordingListener listener;
  KivoSDK::registerJoystickCalibrationListener(&listener);
  kivo_ndk_attach_device(0);
  kivo_ndk_key_down(0, 96);
  kivo_ndk_set_axis(0, 0, 0.5f);
  frame();
  frame();
  EXPECT_TRUE(KivoSDK::KivoInput::GetButton(0, 96));  // driven until the plugin is ready
  EXPECT_EQ(KivoSDK::KivoInput::GetAxis(0, 0), 0.5f);
  EXPECT_FALSE(KivoSDK::GetUseDefaultInput());
  EXPECT_FALSE(console::host::ConsoleRequests::defaultInput());
  // The label shows from the first frame, before the switch.
  const engine::GuiDrawCommand* label = engine.gui().drawList().findText("Engine Default Input");
  ASSERT_NE(label, nullptr);
  EXPECT_NEAR(label->rect.center().x, engine.screen().width() / 2.0f, 1.0f);
  EXPECT_NEAR(label->rect.center().y, engine.screen().height() / 2.0f, 1.0f);

  awaitPlugin();
  frame();  // the switch's next check
  EXPECT_TRUE(KivoSDK::GetUseDefaultInput());
  EXPECT_TRUE(console::host::ConsoleRequests::defaultInput()) << "the console was asked for the engine's input";
  EXPECT_FALSE(KivoSDK::KivoInput::GetButton(0, 96));
  EXPECT_EQ(KivoSDK::KivoInput::GetAxis(0, 0), 0.0f);
  const size_t notified = listener.calls.size();
  kivo_ndk_attach_named_device(2, "Kivo Controller");
  kivo_ndk_key_down(0, 99);
  for (int i = 0; i < 300; ++i) engine.step(0.02);
  EXPECT_FALSE(KivoSDK::KivoInput::GetButton(0, 99));
  EXPECT_FALSE(KivoSDK::KivoInput::GetButton(0, 96));
  EXPECT_EQ(listener.calls.size(), notified);
}

// A game's own component may switch before the receiver's refresh of the
// frame: the presses and releases fed since the last frame must not stay
// frozen in the copy that the default input keeps for good.
TEST_F(ReceiverTest, ADefaultInputSwitchBeforeTheRefreshKeepsNoPressOrReleaseSinceTheLastFrame) {
  addReceiver();
  awaitPlugin();
  kivo_ndk_attach_device(0);
  kivo_ndk_key_down(0, 96);
  frame();
  ASSERT_TRUE(KivoSDK::KivoInput::GetButtonDown(0, 96));
  kivo_ndk_key_up(0, 96);
  kivo_ndk_key_down(0, 97);
  {
    engine::SystemCall call;
    KivoSDK::useDefaultInput();
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(KivoSDK::KivoInput::GetButtonUp(0, 96)) << "frame " << i;
    EXPECT_FALSE(KivoSDK::KivoInput::GetButtonDown(0, 97)) << "frame " << i;
    EXPECT_FALSE(KivoSDK::KivoInput::GetButton(0, 97)) << "frame " << i;
    frame();
  }
}

TEST_F(FailingStartTest, InputModeSwitchesWaitUntilThePluginIsInitialized) {
  engine.createObject("Switches").addComponent<KivoDefaultInput>();
  addReceiver();
  for (int i = 0; i < 30; ++i) frame();  // the first start failed; the retry is a second away
  EXPECT_FALSE(pluginReady());
  EXPECT_FALSE(KivoSDK::GetUseDefaultInput());
  awaitPlugin();
  frame();
  EXPECT_TRUE(KivoSDK::GetUseDefaultInput());
}

}  // namespace
