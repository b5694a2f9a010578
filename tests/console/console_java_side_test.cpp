// The console's Java side as the game meets it, through the system's
// wrappers: start-up and gamer answers by message, the console profile and
// string resources, button names and pictures, bitmaps decoded only from
// the bytes given, life-cycle events and the safe area reaching the screen,
// and a shutdown that outlasts a pending start-up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/host/console_activity.h"
#include "console/host/console_faults.h"
#include "console/host/console_requests.h"
#include "engine/engine.h"
#include "engine/system_call.h"
#include "engine/texture.h"
#include "content/bitmap_drawable.h"
#include "content/bitmap_factory.h"
#include "content/texture_bitmap_conversion.h"
#include "platform/engine_player.h"
#include "platform/input/kivo_controller.h"
#include "platform/kivo_engine_plugin.h"
#include "tests/support/jvm_test.h"
#include "tests/support/process_folder.h"

namespace {

using console::host::JvmHost;
using Android::Graphics::BitmapFactory;
using tv::kivo::console::api::KivoController;
using tv::kivo::sdk::KivoEnginePlugin;

// Well formed: 36 characters in groups of 8, 4, 4, 4 and 12, split by dashes. The start-up test
// spoils one property of it at a time.
constexpr const char* DeveloperId = "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d";

// The game's receiver: records each console message in arrival order.
class Receiver : public engine::Component {
 public:
  // The first text is the name of the method called, the second its payload. Log messages land
  // here too, so they count towards awaitMessages and towards comparisons of the whole list.
  std::vector<std::pair<std::string, std::string>> messages;

  const engine::MethodTable& methods() const override {
    // The table is a local static, built on the first call and shared by every Receiver. A new
    // handler needs an entry here as well as a method below.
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
  // Each handler records its own name next to the payload, so a single list shows the order across
  // different kinds of message.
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

// Each test gets its own engine with one Receiver on "KivoGameObject", and a plugin made for the
// current activity. Derived fixtures change the console by overriding profile(), or
// systemProperties() for more than the profile.
class ConsoleJavaSide : public kivo::testing::JvmTest {
 protected:
  // The console profile of the test; no latency, so answers come at once.
  virtual std::string profile() const { return R"({"startupLatencyMs": 0, "gamerInfoLatencyMs": 0})"; }

  // Writes the text of the virtual profile() to a file and names that file in a property. The
  // temporary stream closes at the end of its statement, so the file is complete before its path
  // is handed on.
  std::vector<std::string> systemProperties() const override {
    const auto folder = kivo::testing::processFolder("console-java-side-");
    std::ofstream(folder / "profile.json") << profile();
    return {"kivo.console.profile=" + (folder / "profile.json").string(), "kivo.console.dataDir=" + (folder / "data").string()};
  }

  // The base set-up comes first, as everything after it talks to the Java side. Messages are then
  // pointed at this test's engine, and the receiver is in place before the plugin is made, so an
  // answer finds somewhere to go.
  void SetUp() override {
    JvmTest::SetUp();
    JvmHost::deliverMessagesTo(&engine);
    receiver = &engine.createObject("KivoGameObject").addComponent<Receiver>();
    // Stays in scope to the end of SetUp, so it covers both the lookup of the activity and the
    // making of the plugin.
    engine::SystemCall call;
    plugin.emplace(tv::kivo::engine::EnginePlayer::currentActivity());
  }

  // The engine is a member of the fixture and dies after TearDown. The host is made to let go of
  // it first, because the plugin answers from its own thread and could otherwise still deliver to
  // it.
  void TearDown() override {
    JvmHost::deliverMessagesTo(nullptr);
    JvmTest::TearDown();
  }

  // Steps frames until DONE holds (the plugin answers from its own thread),
  // for at most ten seconds of waiting.
  bool awaitUntil(const std::function<bool()>& done) {
    // The condition is tested before each sleep, so one that already holds costs no wait and no
    // frame. The limit is 1000 rounds of 10 ms. DONE is evaluated again for the result, so it must
    // bear being called repeatedly.
    for (int attempt = 0; attempt < 1000 && !done(); ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      engine.step(1.0 / 60);
    }
    return done();
  }
  // COUNT is the total since the test began, not the number of new messages; callers that want one
  // more pass the old size plus 1. On a timeout the assertion fails the test but leaves only this
  // helper, and the caller carries on.
  void awaitMessages(size_t count) {
    ASSERT_TRUE(awaitUntil([&] { return receiver->messages.size() >= count; }));
  }

  engine::Engine engine;
  // Borrowed: the component belongs to an object of the engine above.
  Receiver* receiver = nullptr;
  // Optional because it can only be made in SetUp, after the Java side is up, and not when the
  // fixture is constructed.
  std::optional<KivoEnginePlugin> plugin;
};

// A call of the system's plugin facade, inside a call of the engine into the system.
template <typename Call>
auto inSystemCall(Call call) {
  // Lives until the call has returned. The result is passed back by value, so nothing refers into
  // the scope once it has closed.
  engine::SystemCall scope;
  return call();
}

// Builds a list with a single key and value. The id is pasted in without escaping, so it must hold
// no quotes or backslashes.
std::string startupJson(const std::string& developerId) {
  return R"([{"key":"tv.kivo.developer_id","value":")" + developerId + R"("}])";
}

TEST_F(ConsoleJavaSide, StartUpChecksTheDeveloperIdAndAnswersByMessage) {
  struct Case {
    std::string json;
    const char* message;
  };
  // In order: no JSON, no entries, an id one character short (35), one too long (37), one of the
  // right length whose first dash is a 0, and the good id. The good one must stay last, since each
  // round first expects the plugin not to be initialized.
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
    // Taken before the start-up is asked, so the wait below is for this round's answer and not an
    // earlier one.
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

TEST_F(ConsoleJavaSide, TheSafeAreaReachesTheScreenAtTheNextFrameHeldToZeroToOne) {
  struct Case {
    float asked, kept;
  };
  // The order matters. NaN is ignored rather than clamped, so it is expected to leave the 0.8 of
  // the case before it. 1.5 is held to 1 and -0.2 to 0, and the closing 0.9 shows that ordinary
  // values still get through afterwards.
  for (const Case c : {Case{0.8f, 0.8f}, Case{std::nanf(""), 0.8f}, Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.9f, 0.9f}}) {
    inSystemCall([&] { KivoEnginePlugin::setSafeArea(c.asked); });
    engine.step(1.0 / 60);
    EXPECT_FLOAT_EQ(engine.screen().safeArea(), c.kept) << "asked " << c.asked;
  }
}

TEST_F(ConsoleJavaSide, TheInputSwitchesReachTheHost) {
  using console::host::ConsoleRequests;
  // Both switches must start off, or the checks after each call would prove nothing. They are
  // turned on one at a time to show that the first does not set the second.
  ASSERT_FALSE(ConsoleRequests::defaultInput());
  ASSERT_FALSE(ConsoleRequests::genericAsKendroMouse());
  inSystemCall(KivoEnginePlugin::useDefaultInput);
  EXPECT_TRUE(ConsoleRequests::defaultInput());
  EXPECT_FALSE(ConsoleRequests::genericAsKendroMouse());
  inSystemCall(KivoEnginePlugin::enableGenericAsKendroMouse);
  EXPECT_TRUE(ConsoleRequests::genericAsKendroMouse());
}

TEST_F(ConsoleJavaSide, ADecodeOutsideTheBytesGivesNoBitmap) {
  engine::Texture2D texture(3, 2);
  const std::vector<uint8_t> png = texture.encodeToPng();
  const int size = static_cast<int>(png.size());
  engine::SystemCall call;
  // The whole range decodes, so the nulls below come from the offsets and lengths and not from bad
  // PNG data.
  EXPECT_NE(BitmapFactory::decodeByteArray(png, 0, size), nullptr);
  // One byte past the end, a start before the array, a start exactly at its end, and a negative
  // length from a valid start.
  for (const auto& [offset, length] : {std::pair{0, size + 1}, std::pair{-1, size}, std::pair{size, 1}, std::pair{2, -1}}) {
    EXPECT_EQ(BitmapFactory::decodeByteArray(png, offset, length), nullptr) << offset << ", " << length;
  }
}

TEST_F(ConsoleJavaSide, ButtonsHaveANameAndAPictureDrawnByTheConsole) {
  engine::SystemCall call;
  struct Case {
    int code;
    const char* name;
  };
  std::vector<std::vector<engine::Color32>> pictures;
  for (const Case c : {Case{KivoController::BUTTON_P, "P"}, Case{KivoController::BUTTON_W, "W"},
                       Case{KivoController::BUTTON_R3, "R3"}, Case{KivoController::BUTTON_DPAD_UP, "D-pad up"},
                       Case{KivoController::BUTTON_DPAD_RIGHT, "D-pad right"}, Case{KivoController::BUTTON_MENU, "Menu"}}) {
    SCOPED_TRACE(c.name);
    auto data = KivoController::getButtonData(c.code);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->buttonName(), c.name);
    auto drawable = data->buttonDrawable();
    ASSERT_NE(drawable, nullptr);
    // The drawable is wrapped as a bitmap drawable to reach its bitmap, which is then turned into
    // an engine texture so that single pixels can be read.
    auto bitmap = Android::Graphics::Drawables::BitmapDrawable(*drawable).getBitmap();
    ASSERT_NE(bitmap, nullptr);
    const auto picture = content::bitmapToTexture(*bitmap);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 64);
    EXPECT_EQ(picture->height(), 64);
    EXPECT_EQ(picture->pixel(0, 0).a, 0) << "the corners stay clear";
    // The point lies on the middle column, 8 rows in from an edge of the 64-pixel picture, where
    // the shape is expected to be opaque.
    EXPECT_EQ(picture->pixel(32, 8).a, 255) << "the button is drawn";
    pictures.push_back(picture->pixels());
  }
  // Compares neighbours only: six pictures give five comparisons. Keeping similar buttons side by
  // side in the list, such as the two D-pad directions, makes the check count.
  for (size_t i = 1; i < pictures.size(); ++i) EXPECT_NE(pictures[i], pictures[i - 1]) << "each button its own picture";
}

TEST_F(ConsoleJavaSide, LifeCycleEventsAreMessagesUntilQuittingOnPauseIsAsked) {
  using console::host::ActivityEvent;
  for (ActivityEvent event : {ActivityEvent::Pause, ActivityEvent::Resume, ActivityEvent::MenuAppearing}) {
    ASSERT_TRUE(console::host::tellActivity(event));
  }
  // All three events are told before any frame is stepped, so the comparison below also checks
  // that they keep their order.
  awaitMessages(3);
  EXPECT_EQ(receiver->messages, (std::vector<std::pair<std::string, std::string>>{
                                    {"onPause", ""}, {"onResume", ""}, {"onMenuAppearing", ""}}));
  // From here a pause asks the engine to quit instead of sending onPause. The request shows after
  // one frame, and the message count stays at 3.
  inSystemCall(KivoEnginePlugin::enableQuitOnPause);
  ASSERT_TRUE(console::host::tellActivity(ActivityEvent::Pause));
  engine.step(1.0 / 60);
  EXPECT_TRUE(engine.screen().quitRequested());
  EXPECT_EQ(receiver->messages.size(), 3u) << "the game hears no pause when the console quits";
}

TEST_F(ConsoleJavaSide, ShutdownEndsTheStartedPluginsServices) {
  // A shutdown with nothing started must do no harm: the start-up that follows still has to
  // succeed.
  inSystemCall(KivoEnginePlugin::shutdown);
  inSystemCall([&] { KivoEnginePlugin::initKivoPlugin(startupJson(DeveloperId)); });
  awaitMessages(1);
  ASSERT_TRUE(inSystemCall(KivoEnginePlugin::isInitialized));
  inSystemCall(KivoEnginePlugin::shutdown);
  EXPECT_FALSE(inSystemCall(KivoEnginePlugin::isInitialized));
}

// A console whose gamer answers take as long as its start-ups: a request
// asked after a start-up is answered after it.
class ConsoleWithSlowAnswers : public ConsoleJavaSide {
 protected:
  // Equal delays matter here. With a shorter gamer delay the refusal could come before the pending
  // start-up had run out, and the test would end without having seen what that start-up does.
  std::string profile() const override { return R"({"startupLatencyMs": 100, "gamerInfoLatencyMs": 100})"; }
};

TEST_F(ConsoleWithSlowAnswers, AStartUpStillPendingAtAShutdownDoesNotStartThePluginAfterIt) {
  inSystemCall([&] { KivoEnginePlugin::initKivoPlugin(startupJson(DeveloperId)); });
  inSystemCall(KivoEnginePlugin::shutdown);
  inSystemCall(KivoEnginePlugin::requestGamerInfo);
  // A success message may or may not arrive, depending on whether the start-up ended before the
  // shutdown, so it is skipped over. The empty check must come first, because back() needs at
  // least one message.
  ASSERT_TRUE(awaitUntil([&] { return !receiver->messages.empty() && receiver->messages.back().first != "OnSuccessInitializePlugin"; }));
  // Whether the start-up had ended before the shutdown or not, the plugin is down after it.
  EXPECT_EQ(receiver->messages.back(),
            (std::pair<std::string, std::string>{"RequestGamerInfoFailureListener", "The console plugin is not initialized"}));
  EXPECT_FALSE(inSystemCall(KivoEnginePlugin::isInitialized));
}

// Profiles of consoles, and what the plugin answers on each.
struct ProfileCase {
  // Also becomes the last part of the test's name, so it may hold only letters, digits and
  // underscores and must differ from the other cases.
  const char* name;
  const char* profile;
  const char* hardwareName;
  bool supported;
  // The messages of: two start-ups, then a gamer request.
  std::vector<std::pair<std::string, std::string>> messages;
};

// GoogleTest finds this by its argument type and prints the case by name instead of dumping its
// bytes.
void PrintTo(const ProfileCase& c, std::ostream* out) { *out << c.name; }

class ConsoleProfiles : public ConsoleJavaSide, public ::testing::WithParamInterface<ProfileCase> {
 protected:
  // Called through the base's systemProperties(), so each case's profile is written out before its
  // plugin is made. GetParam() is only valid while a parameterized test is running.
  std::string profile() const override { return GetParam().profile; }
};

TEST_P(ConsoleProfiles, ThePluginAnswersAsTheProfileSays) {
  const ProfileCase& c = GetParam();
  EXPECT_EQ(inSystemCall(KivoEnginePlugin::getDeviceHardwareName), c.hardwareName);
  EXPECT_EQ(inSystemCall(KivoEnginePlugin::isRunningOnKIVOSupportedHardware), c.supported);
  inSystemCall([&] { KivoEnginePlugin::initKivoPlugin(startupJson(DeveloperId)); });
  awaitMessages(1);
  // Asked only after the first start-up has been answered, so the profile's list of failures is
  // used up in a known order.
  inSystemCall([&] { KivoEnginePlugin::initKivoPlugin(startupJson(DeveloperId)); });
  awaitMessages(2);
  inSystemCall(KivoEnginePlugin::requestGamerInfo);
  awaitMessages(3);
  // Compares the whole list, so an extra message of a recorded kind, a log line included, fails
  // the case as well.
  EXPECT_EQ(receiver->messages, c.messages);
}

// Must stay above the instantiation below: objects at namespace scope in one file are initialized
// from top to bottom, and the cases copy this one.
const std::pair<std::string, std::string> Started{"OnSuccessInitializePlugin", ""};

// Each entry of startupFailures is spent on one start-up. With one entry the first attempt fails
// and the second succeeds; with "A" and "B" both fail, so the gamer request is refused as not
// initialized. The first case sets only the delays and so pins down the default hardware name and
// gamer.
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

// The host's start-up fault switch: the next N start-ups fail, before the
// profile's failures, and a new count replaces the old one.
class ConsoleWithAFailingStart : public ConsoleJavaSide {
 protected:
  // Holds a single failure, which is spent once. The test relies on that: its last start-up
  // succeeds only because this entry is already gone.
  std::string profile() const override { return R"({"startupLatencyMs": 0, "startupFailures": ["No network"]})"; }
};

TEST_F(ConsoleWithAFailingStart, TheHostsSwitchFailsTheNextStartUpsBeforeTheProfilesFailures) {
  // Runs one start-up to its answer and returns a copy of that message, so later start-ups cannot
  // change what was compared.
  const auto start = [&] {
    const size_t before = receiver->messages.size();
    inSystemCall([&] { KivoEnginePlugin::initKivoPlugin(startupJson(DeveloperId)); });
    awaitMessages(before + 1);
    return receiver->messages.back();
  };
  using Message = std::pair<std::string, std::string>;
  // The number in the text is what remains after this failure, so the last of a series says 0.
  const Message told{"OnFailureInitializePlugin", "The console was told to fail this start-up (0 more to fail)"};
  // The 5 is replaced, not added to. With 2 set, the first failure reports 1 more to fail; a sum
  // of 7 would have reported 6.
  ASSERT_TRUE(console::host::failPluginStartups(5));
  ASSERT_TRUE(console::host::failPluginStartups(2));
  EXPECT_EQ(start(), (Message{"OnFailureInitializePlugin", "The console was told to fail this start-up (1 more to fail)"}));
  EXPECT_EQ(start(), told);
  // The host's two failures are used up, so the profile's own failure finally gets its turn.
  EXPECT_EQ(start(), (Message{"OnFailureInitializePlugin", "No network"}));
  ASSERT_TRUE(console::host::failPluginStartups(1));
  EXPECT_EQ(start(), told);
  // Setting 0 cancels the 3 still waiting. The profile's failure is spent too, so the next
  // start-up goes through.
  ASSERT_TRUE(console::host::failPluginStartups(3));
  ASSERT_TRUE(console::host::failPluginStartups(0));
  EXPECT_EQ(start(), (Message{"OnSuccessInitializePlugin", ""}));
  EXPECT_TRUE(inSystemCall(KivoEnginePlugin::isInitialized));
}

// The application's strings, under the profile's own.
class ConsoleStrings : public ConsoleJavaSide {
 protected:
  std::string profile() const override { return R"({"strings": {"app_name": "Renamed"}})"; }
  // Extends the base's properties instead of replacing them, so the profile that renames app_name
  // stays in force beside the application's string file.
  std::vector<std::string> systemProperties() const override {
    auto properties = ConsoleJavaSide::systemProperties();
    const auto file = kivo::testing::processFolder("console-java-side-") / "strings.xml";
    std::ofstream(file) << R"(<?xml version="1.0" encoding="utf-8"?>
<resources><string name="app_name">Air Combat</string><string name="greeting">Hello &amp; welcome</string></resources>)";
    properties.push_back("kivo.app.strings=" + file.string());
    return properties;
  }
};

TEST_F(ConsoleStrings, StringResourcesComeFromTheApplicationUnderTheProfile) {
  // app_name is in both places and the profile wins over "Air Combat". greeting is only in the
  // application's file and comes back with its XML entity decoded. An unknown name gives an empty
  // string, not an error.
  EXPECT_EQ(inSystemCall([] { return KivoEnginePlugin::getStringResource("app_name"); }), "Renamed");
  EXPECT_EQ(inSystemCall([] { return KivoEnginePlugin::getStringResource("greeting"); }), "Hello & welcome");
  EXPECT_EQ(inSystemCall([] { return KivoEnginePlugin::getStringResource("missing"); }), "");
}

}  // namespace
