// The console's Java side as the game meets it, through the system's plugin
// facade where it exists and raw JNI elsewhere: start-up and gamer answers
// by message, the console profile, device names shared with the native input
// library, button pictures, PNG round trips, life-cycle events and the
// requests that reach the engine's screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/host/console_activity.h"
#include "console/ndk/kivo_ndk_feed.h"
#include "engine/engine.h"
#include "engine/system_call.h"
#include "engine/texture.h"
#include "platform/engine_player.h"
#include "platform/kivo_engine_plugin.h"
#include "tests/support/jvm_test.h"

namespace {

using console::host::JvmHost;
using tv::kivo::sdk::KivoEnginePlugin;

constexpr const char* DeveloperId = "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d";

// The game's receiver: records each console message in arrival order.
class Receiver : public engine::Component {
 public:
  std::vector<std::pair<std::string, std::string>> messages;

  const engine::MethodTable& methods() const override {
    static const engine::MethodTable table = engine::MethodTable::of<Receiver>()
                                                 .add("OnSuccessInitializePlugin", &Receiver::OnSuccessInitializePlugin)
                                                 .add("OnFailureInitializePlugin", &Receiver::OnFailureInitializePlugin)
                                                 .add("RequestGamerInfoSuccessListener", &Receiver::RequestGamerInfoSuccessListener)
                                                 .add("RequestGamerInfoFailureListener", &Receiver::RequestGamerInfoFailureListener)
                                                 .add("RequestGamerInfoCancelListener", &Receiver::RequestGamerInfoCancelListener)
                                                 .add("onPause", &Receiver::onPause)
                                                 .add("onResume", &Receiver::onResume)
                                                 .add("onMenuAppearing", &Receiver::onMenuAppearing)
                                                 .add("DebugLog", &Receiver::DebugLog)
                                                 .add("DebugLogError", &Receiver::DebugLogError);
    return table;
  }
  void OnSuccessInitializePlugin(const std::string& payload) { messages.emplace_back("OnSuccessInitializePlugin", payload); }
  void OnFailureInitializePlugin(const std::string& payload) { messages.emplace_back("OnFailureInitializePlugin", payload); }
  void RequestGamerInfoSuccessListener(const std::string& payload) { messages.emplace_back("RequestGamerInfoSuccessListener", payload); }
  void RequestGamerInfoFailureListener(const std::string& payload) { messages.emplace_back("RequestGamerInfoFailureListener", payload); }
  void RequestGamerInfoCancelListener(const std::string& payload) { messages.emplace_back("RequestGamerInfoCancelListener", payload); }
  void onPause(const std::string& payload) { messages.emplace_back("onPause", payload); }
  void onResume(const std::string& payload) { messages.emplace_back("onResume", payload); }
  void onMenuAppearing(const std::string& payload) { messages.emplace_back("onMenuAppearing", payload); }
  void DebugLog(const std::string& payload) { messages.emplace_back("DebugLog", payload); }
  void DebugLogError(const std::string& payload) { messages.emplace_back("DebugLogError", payload); }
};

class ConsoleJavaSide : public kivo::testing::JvmTest {
 protected:
  // The console profile of the test; no latency, so answers come at once.
  virtual std::string profile() const { return R"({"startupLatencyMs": 0, "gamerInfoLatencyMs": 0})"; }

  std::vector<std::string> systemProperties() const override {
    const auto folder = std::filesystem::temp_directory_path() / ("console-java-side-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "profile.json") << profile();
    return {"kivo.console.profile=" + (folder / "profile.json").string(), "kivo.console.dataDir=" + (folder / "data").string()};
  }

  void SetUp() override {
    JvmTest::SetUp();
    JvmHost::deliverMessagesTo(&engine);
    receiver = &engine.createObject("KivoGameObject").addComponent<Receiver>();
    engine::SystemCall call;
    plugin.emplace(tv::kivo::engine::EnginePlayer::currentActivity());
  }

  void TearDown() override {
    JvmHost::deliverMessagesTo(nullptr);
    JvmTest::TearDown();
  }

  // Steps frames until COUNT messages have arrived (the plugin answers from
  // its own thread), for at most ten seconds of waiting.
  void awaitMessages(size_t count) {
    for (int attempt = 0; attempt < 1000 && receiver->messages.size() < count; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      engine.step(1.0 / 60);
    }
    ASSERT_GE(receiver->messages.size(), count);
  }

  // A Java answer, once the call has been checked for an exception.
  template <typename Answer>
  Answer checked(Answer answer) {
    if (env->ExceptionCheck()) {
      env->ExceptionDescribe();
      env->ExceptionClear();
      ADD_FAILURE() << "the Java call threw";
    }
    return answer;
  }
  void checked() { checked(0); }

  // The PNG bytes of a Java bitmap, as the bitmap compresses itself.
  std::vector<uint8_t> compressed(jobject bitmap) {
    jclass bitmapClass = env->FindClass("android/graphics/Bitmap");
    jclass formatClass = env->FindClass("android/graphics/Bitmap$CompressFormat");
    jobject png = env->GetStaticObjectField(
        formatClass, env->GetStaticFieldID(formatClass, "PNG", "Landroid/graphics/Bitmap$CompressFormat;"));
    jclass streamClass = env->FindClass("java/io/ByteArrayOutputStream");
    jobject stream = env->NewObject(streamClass, env->GetMethodID(streamClass, "<init>", "()V"));
    jmethodID compress =
        env->GetMethodID(bitmapClass, "compress", "(Landroid/graphics/Bitmap$CompressFormat;ILjava/io/OutputStream;)Z");
    EXPECT_TRUE(checked(env->CallBooleanMethod(bitmap, compress, png, 100, stream)));
    auto bytes = static_cast<jbyteArray>(
        checked(env->CallObjectMethod(stream, env->GetMethodID(streamClass, "toByteArray", "()[B"))));
    std::vector<uint8_t> copy(static_cast<size_t>(env->GetArrayLength(bytes)));
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(copy.size()), reinterpret_cast<jbyte*>(copy.data()));
    return copy;
  }

  std::string javaText(jstring text) {
    if (text == nullptr) return "(null)";
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
  }

  engine::Engine engine;
  Receiver* receiver = nullptr;
  std::optional<KivoEnginePlugin> plugin;
};

// A call of the system's plugin facade, inside a call of the engine into the system.
template <typename Call>
auto inSystemCall(Call call) {
  engine::SystemCall scope;
  return call();
}

std::string startupJson(const std::string& developerId) {
  return R"([{"key":"tv.kivo.developer_id","value":")" + developerId + R"("}])";
}

TEST_F(ConsoleJavaSide, StartUpChecksTheDeveloperIdAndAnswersByMessage) {
  struct Case {
    std::string json;
    const char* message;
  };
  const Case cases[] = {
      {"not json", "OnFailureInitializePlugin"},
      {"[]", "OnFailureInitializePlugin"},
      {startupJson("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4"), "OnFailureInitializePlugin"},
      {startupJson("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4dx"), "OnFailureInitializePlugin"},
      {startupJson("0a1b2c3d04e5f-4a6b-8c7d-9e0f1a2b3c4d"), "OnFailureInitializePlugin"},
      {startupJson(DeveloperId), "OnSuccessInitializePlugin"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.json);
    const size_t before = receiver->messages.size();
    EXPECT_FALSE(inSystemCall(KivoEnginePlugin::isInitialized));
    inSystemCall([&] { KivoEnginePlugin::initKivoPlugin(each.json); });
    awaitMessages(before + 1);
    EXPECT_EQ(receiver->messages.back().first, each.message);
    if (std::string(each.message) == "OnFailureInitializePlugin") {
      EXPECT_FALSE(receiver->messages.back().second.empty()) << "a failure says why";
    }
  }
  EXPECT_TRUE(inSystemCall(KivoEnginePlugin::isInitialized));
}

TEST_F(ConsoleJavaSide, DeviceNamesAreTheNativeLibrarysDevices) {
  engine::SystemCall call;
  jclass controller = env->FindClass("tv/kivo/console/api/KivoController");
  jmethodID byPlayer = env->GetStaticMethodID(controller, "getControllerByPlayer", "(I)Ltv/kivo/console/api/KivoController;");
  jmethodID name = env->GetMethodID(controller, "getDeviceName", "()Ljava/lang/String;");
  EXPECT_EQ(checked(env->CallStaticObjectMethod(controller, byPlayer, 2)), nullptr);
  kivo_ndk_attach_named_device(2, "Kivo Gamepad");
  jobject second = checked(env->CallStaticObjectMethod(controller, byPlayer, 2));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(javaText(static_cast<jstring>(checked(env->CallObjectMethod(second, name)))), "Kivo Gamepad");
  std::array<char, 64> nativeName{};
  EXPECT_EQ(kivo_ndk_device_name(2, nativeName.data(), nativeName.size()), 12);
  EXPECT_STREQ(nativeName.data(), "Kivo Gamepad");
  // A desktop name in UTF-8, with a character beyond 16 bits and a stray byte.
  kivo_ndk_attach_named_device(2, "Pad \xc3\xa9\xf0\x9f\x8e\xae \xff!");
  EXPECT_EQ(javaText(static_cast<jstring>(checked(env->CallObjectMethod(second, name)))),
            "Pad \xc3\xa9\xed\xa0\xbc\xed\xbe\xae \xef\xbf\xbd!");
  kivo_ndk_detach_device(2);
  EXPECT_EQ(checked(env->CallObjectMethod(second, name)), nullptr) << "a controller whose device left has no name";
  EXPECT_EQ(checked(env->CallStaticObjectMethod(controller, byPlayer, 2)), nullptr);
  EXPECT_EQ(checked(env->CallStaticObjectMethod(controller, byPlayer, 4)), nullptr);
}

TEST_F(ConsoleJavaSide, ScreenRequestsReachTheEngineAtTheNextFrame) {
  {
    engine::SystemCall call;
    KivoEnginePlugin::setSafeArea(0.8f);
    jclass controller = env->FindClass("tv/kivo/console/api/KivoController");
    env->CallStaticVoidMethod(controller, env->GetStaticMethodID(controller, "showCursor", "(Z)V"), JNI_FALSE);
    checked();
  }
  EXPECT_EQ(engine.screen().safeArea(), 1.0f);
  engine.step(1.0 / 60);
  EXPECT_FLOAT_EQ(engine.screen().safeArea(), 0.8f);
  EXPECT_FALSE(engine.screen().cursorVisible());
  EXPECT_FALSE(engine.screen().quitRequested());
}

TEST_F(ConsoleJavaSide, BitmapsKeepEveryPixelThroughPng) {
  engine::Texture2D texture(7, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      texture.setPixel(x, y, {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60), 200, static_cast<uint8_t>(x * 36 + y)});
    }
  }
  const std::vector<uint8_t> png = texture.encodeToPng();
  engine::SystemCall call;
  jclass factory = env->FindClass("android/graphics/BitmapFactory");
  jmethodID decode = env->GetStaticMethodID(factory, "decodeByteArray", "([BII)Landroid/graphics/Bitmap;");
  jbyteArray bytes = env->NewByteArray(static_cast<jsize>(png.size()));
  env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(png.size()), reinterpret_cast<const jbyte*>(png.data()));
  jobject bitmap = checked(env->CallStaticObjectMethod(factory, decode, bytes, 0, static_cast<jint>(png.size())));
  ASSERT_NE(bitmap, nullptr);
  engine::Texture2D back(0, 0);
  ASSERT_TRUE(back.loadImage(compressed(bitmap)));
  EXPECT_EQ(back.width(), 7);
  EXPECT_EQ(back.height(), 5);
  EXPECT_EQ(back.pixels(), texture.pixels());

  // Bytes that are no picture, and a range outside the bytes, decode to nothing.
  EXPECT_EQ(checked(env->CallStaticObjectMethod(factory, decode, bytes, 1, static_cast<jint>(png.size()) - 1)), nullptr);
  EXPECT_EQ(checked(env->CallStaticObjectMethod(factory, decode, bytes, 0, static_cast<jint>(png.size()) + 1)), nullptr);
}

TEST_F(ConsoleJavaSide, ButtonsHaveANameAndAPictureDrawnByTheConsole) {
  engine::SystemCall call;
  jclass controller = env->FindClass("tv/kivo/console/api/KivoController");
  jmethodID buttonData =
      env->GetStaticMethodID(controller, "getButtonData", "(I)Ltv/kivo/console/api/KivoController$ButtonData;");
  jclass dataClass = env->FindClass("tv/kivo/console/api/KivoController$ButtonData");
  jfieldID nameField = env->GetFieldID(dataClass, "buttonName", "Ljava/lang/String;");
  jfieldID drawableField = env->GetFieldID(dataClass, "buttonDrawable", "Landroid/graphics/drawable/Drawable;");
  jclass drawableClass = env->FindClass("android/graphics/drawable/BitmapDrawable");
  jmethodID getBitmap = env->GetMethodID(drawableClass, "getBitmap", "()Landroid/graphics/Bitmap;");

  struct Case {
    int code;
    const char* name;
  };
  std::vector<std::vector<engine::Color32>> pictures;
  for (const Case c : {Case{96, "P"}, Case{97, "W"}, Case{19, "D-pad up"}, Case{22, "D-pad right"}, Case{82, "Menu"}}) {
    SCOPED_TRACE(c.name);
    jobject data = checked(env->CallStaticObjectMethod(controller, buttonData, c.code));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(javaText(static_cast<jstring>(env->GetObjectField(data, nameField))), c.name);
    jobject bitmap = checked(env->CallObjectMethod(env->GetObjectField(data, drawableField), getBitmap));
    engine::Texture2D picture(0, 0);
    ASSERT_TRUE(picture.loadImage(compressed(bitmap)));
    EXPECT_EQ(picture.width(), 64);
    EXPECT_EQ(picture.height(), 64);
    EXPECT_EQ(picture.pixel(0, 0).a, 0) << "the corners stay clear";
    EXPECT_EQ(picture.pixel(32, 8).a, 255) << "the button is drawn";
    pictures.push_back(picture.pixels());
  }
  for (size_t i = 1; i < pictures.size(); ++i) EXPECT_NE(pictures[i], pictures[i - 1]) << "each button its own picture";
  EXPECT_EQ(checked(env->CallStaticObjectMethod(controller, buttonData, 98)), nullptr) << "no button of the controller";
}

TEST_F(ConsoleJavaSide, LifeCycleEventsAreMessagesUntilQuittingOnPauseIsAsked) {
  using console::host::ActivityEvent;
  for (ActivityEvent event : {ActivityEvent::Pause, ActivityEvent::Resume, ActivityEvent::MenuAppearing}) {
    ASSERT_TRUE(console::host::tellActivity(event));
  }
  awaitMessages(3);
  EXPECT_EQ(receiver->messages, (std::vector<std::pair<std::string, std::string>>{
                                    {"onPause", ""}, {"onResume", ""}, {"onMenuAppearing", ""}}));
  inSystemCall(KivoEnginePlugin::enableQuitOnPause);
  ASSERT_TRUE(console::host::tellActivity(ActivityEvent::Pause));
  engine.step(1.0 / 60);
  EXPECT_TRUE(engine.screen().quitRequested());
  EXPECT_EQ(receiver->messages.size(), 3u) << "the game hears no pause when the console quits";
}

TEST_F(ConsoleJavaSide, ShutdownEndsTheStartedPluginsServices) {
  inSystemCall(KivoEnginePlugin::shutdown);
  inSystemCall([&] { KivoEnginePlugin::initKivoPlugin(startupJson(DeveloperId)); });
  awaitMessages(1);
  ASSERT_TRUE(inSystemCall(KivoEnginePlugin::isInitialized));
  inSystemCall(KivoEnginePlugin::shutdown);
  EXPECT_FALSE(inSystemCall(KivoEnginePlugin::isInitialized));
}

// Profiles of consoles, and what the plugin answers on each.
struct ProfileCase {
  const char* name;
  const char* profile;
  const char* hardwareName;
  bool supported;
  // The messages of: two start-ups, then a gamer request.
  std::vector<std::pair<std::string, std::string>> messages;
};

class ConsoleProfiles : public ConsoleJavaSide, public ::testing::WithParamInterface<ProfileCase> {
 protected:
  std::string profile() const override { return GetParam().profile; }
};

TEST_P(ConsoleProfiles, ThePluginAnswersAsTheProfileSays) {
  const ProfileCase& c = GetParam();
  EXPECT_EQ(inSystemCall(KivoEnginePlugin::getDeviceHardwareName), c.hardwareName);
  EXPECT_EQ(inSystemCall(KivoEnginePlugin::isRunningOnKIVOSupportedHardware), c.supported);
  inSystemCall([&] { KivoEnginePlugin::initKivoPlugin(startupJson(DeveloperId)); });
  awaitMessages(1);
  inSystemCall([&] { KivoEnginePlugin::initKivoPlugin(startupJson(DeveloperId)); });
  awaitMessages(2);
  inSystemCall(KivoEnginePlugin::requestGamerInfo);
  awaitMessages(3);
  EXPECT_EQ(receiver->messages, c.messages);
}

const std::pair<std::string, std::string> Started{"OnSuccessInitializePlugin", ""};

INSTANTIATE_TEST_SUITE_P(
    Consoles, ConsoleProfiles,
    ::testing::Values(
        ProfileCase{"Normal",
                    R"({"startupLatencyMs": 0, "gamerInfoLatencyMs": 0})",
                    "Kivo Console",
                    true,
                    {Started, Started,
                     {"RequestGamerInfoSuccessListener",
                      R"({"uuid":"5b1f0c3e-8a2d-4e6f-9c47-1d3b7a9e2f60","username":"KivoGamer"})"}}},
        ProfileCase{"FailingStartAndOtherGamer",
                    R"({"startupLatencyMs": 0, "gamerInfoLatencyMs": 0, "startupFailures": ["No network"],
                        "gamer": {"uuid": "u-1", "username": "Ada"}, "hardwareName": "Dev Kit",
                        "supportedHardware": false})",
                    "Dev Kit",
                    false,
                    {{"OnFailureInitializePlugin", "No network"}, Started,
                     {"RequestGamerInfoSuccessListener", R"({"uuid":"u-1","username":"Ada"})"}}},
        ProfileCase{"GamerFails",
                    R"({"startupLatencyMs": 0, "gamerInfoLatencyMs": 0, "gamerInfoAnswer": "failure",
                        "gamerInfoFailure": "Signed out"})",
                    "Kivo Console",
                    true,
                    {Started, Started, {"RequestGamerInfoFailureListener", "Signed out"}}},
        ProfileCase{"GamerCancels",
                    R"({"startupLatencyMs": 0, "gamerInfoLatencyMs": 0, "gamerInfoAnswer": "cancel"})",
                    "Kivo Console",
                    true,
                    {Started, Started, {"RequestGamerInfoCancelListener", ""}}},
        ProfileCase{"TwoFailuresBeforeTheStart",
                    R"({"startupLatencyMs": 0, "gamerInfoLatencyMs": 0, "startupFailures": ["A", "B"]})",
                    "Kivo Console",
                    true,
                    {{"OnFailureInitializePlugin", "A"}, {"OnFailureInitializePlugin", "B"},
                     {"RequestGamerInfoFailureListener", "The console plugin is not initialized"}}}),
    [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

// The application's strings, under the profile's own.
class ConsoleStrings : public ConsoleJavaSide {
 protected:
  std::string profile() const override { return R"({"strings": {"app_name": "Renamed"}})"; }
  std::vector<std::string> systemProperties() const override {
    auto properties = ConsoleJavaSide::systemProperties();
    const auto file = std::filesystem::temp_directory_path() / ("console-strings-" + std::to_string(::getpid()) + ".xml");
    std::ofstream(file) << R"(<?xml version="1.0" encoding="utf-8"?>
<resources><string name="app_name">Air Combat</string><string name="greeting">Hello &amp; welcome</string></resources>)";
    properties.push_back("kivo.app.strings=" + file.string());
    return properties;
  }
};

TEST_F(ConsoleStrings, StringResourcesComeFromTheApplicationUnderTheProfile) {
  EXPECT_EQ(inSystemCall([] { return KivoEnginePlugin::getStringResource("app_name"); }), "Renamed");
  EXPECT_EQ(inSystemCall([] { return KivoEnginePlugin::getStringResource("greeting"); }), "Hello & welcome");
  EXPECT_EQ(inSystemCall([] { return KivoEnginePlugin::getStringResource("missing"); }), "");
}

}  // namespace
