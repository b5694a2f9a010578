// The engine player's current activity and the activity's diagnostics calls
// against the console's real Java side.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console/host/jvm_host.h"
#include "console/ndk/kivo_ndk_feed.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/engine_player.h"
#include "platform/kivo_engine_activity.h"
#include "tests/support/jvm_test.h"

namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;
using ::testing::StartsWith;
using tv::kivo::engine::EnginePlayer;
using tv::kivo::sdk::KivoEngineActivity;

using EnginePlayerTest = kivo::testing::JvmTest;

// Checks the C++ wrappers around the engine's Java activity against a running Java virtual
// machine. currentActivity() reads a static Java field and hands out a global reference that the
// caller must delete. KivoEngineActivity wraps such a reference, and its diagnostics answer not by
// a return value but by a DebugLog message to the object named KivoGameObject. Those cases
// therefore connect an engine to the host first, make the call, step the engine, and only then
// read the listener's lines.
TEST_F(EnginePlayerTest, EachReadAnswersANewGlobalReferenceToTheActivity) {
  auto log = engine::Log::capture();
  jobject first = EnginePlayer::currentActivity();
  jobject second = EnginePlayer::currentActivity();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // Two references to one Java object are different pointers, so sameness has to be asked of JNI
  // and not of ==.
  EXPECT_TRUE(env->IsSameObject(first, second));
  EXPECT_EQ(env->GetObjectRefType(first), JNIGlobalRefType);
  // The class is looked up once and the field at every read. The list holds only when no earlier
  // read has run in the same process.
  EXPECT_THAT(log->texts(engine::LogLevel::Plain), ElementsAre("Found tv/kivo/engine/EnginePlayer class",
                                                               "Found currentActivity field", "Found currentActivity field"));
  env->DeleteGlobalRef(first);
  env->DeleteGlobalRef(second);
}

TEST_F(EnginePlayerTest, NoCurrentActivityAnswersZero) {
  jclass player = env->FindClass("tv/kivo/engine/EnginePlayer");
  jfieldID field = env->GetStaticFieldID(player, "currentActivity", "Landroid/app/Activity;");
  // Keeps the activity reachable through a local reference, so that it can be put back after the
  // field is cleared.
  jobject activity = env->GetStaticObjectField(player, field);
  env->SetStaticObjectField(player, field, nullptr);
  auto log = engine::Log::capture();
  EXPECT_EQ(EnginePlayer::currentActivity(), nullptr);
  EXPECT_THAT(log->texts(engine::LogLevel::Error), ElementsAre("Failed to get current activity"));
  // The static field belongs to the Java class and outlives this test body.
  env->SetStaticObjectField(player, field, activity);
  env->DeleteLocalRef(activity);
  env->DeleteLocalRef(player);
}

// Collects the lines sent to it. Messages name their target as text, so the method has to be
// entered in the table under exactly "DebugLog" to be found.
class DebugLogListener : public engine::Component {
 public:
  std::vector<std::string> lines;
  const engine::MethodTable& methods() const override {
    // Built on first use and shared by all listeners, since it describes the class and not one
    // object.
    static const engine::MethodTable table =
        engine::MethodTable::of<DebugLogListener>().add("DebugLog", &DebugLogListener::DebugLog);
    return table;
  }
  void DebugLog(const std::string& line) { lines.push_back(line); }
};

TEST_F(EnginePlayerTest, TheActivitysDiagnosticsReportByMessage) {
  engine::Engine engine;
  console::host::JvmHost::deliverMessagesTo(&engine);
  auto& listener = engine.createObject("KivoGameObject").addComponent<DebugLogListener>();
  jobject activity = EnginePlayer::currentActivity();
  KivoEngineActivity wrapped(activity);
  wrapped.debugDisplayKeyDownElapsed();
  // The console's keys, as the native input library sees them.
  kivo_ndk_keyboard_key_down(29);
  kivo_ndk_keyboard_key_up(29);
  wrapped.debugDisplayKeyDownElapsed();
  wrapped.debugDisplayKeyUpElapsed();
  engine.step(1.0 / 60);
  // The first call came before any key, so its text is fixed. The other two end in a measured
  // time, so only their beginnings are compared.
  EXPECT_THAT(listener.lines, ElementsAre("No key down yet", StartsWith("Elapsed since last key down: "),
                                          StartsWith("Elapsed since last key up: ")));

  auto log = engine::Log::capture();
  // A wrapper around null logs an error and returns without calling into Java.
  KivoEngineActivity(nullptr).debugDisplayKeyDownElapsed();
  EXPECT_THAT(log->texts(engine::LogLevel::Error), ElementsAre("_instance is not initialized"));
  // The host holds a pointer to the local engine, so it is disconnected before the engine goes out
  // of scope.
  console::host::JvmHost::deliverMessagesTo(nullptr);
  env->DeleteGlobalRef(activity);
}

// Either diagnostic as the activity's first call in its process (ctest runs
// every case alone) finds its own method.
struct FirstDiagnostic {
  const char* name;
  void (KivoEngineActivity::*call)() const;
  const char* line;
};

// GoogleTest uses this to print the parameter in its messages.
std::ostream& operator<<(std::ostream& out, const FirstDiagnostic& diagnostic) { return out << diagnostic.name; }

class FirstDiagnosticTest : public EnginePlayerTest, public ::testing::WithParamInterface<FirstDiagnostic> {};

TEST_P(FirstDiagnosticTest, ReportsThatNoKeyWasSeenYet) {
  engine::Engine engine;
  console::host::JvmHost::deliverMessagesTo(&engine);
  auto& listener = engine.createObject("KivoGameObject").addComponent<DebugLogListener>();
  jobject activity = EnginePlayer::currentActivity();
  auto log = engine::Log::capture();
  (KivoEngineActivity(activity).*GetParam().call)();
  engine.step(1.0 / 60);
  EXPECT_THAT(listener.lines, ElementsAre(GetParam().line));
  // Shows that the method lookup succeeded, since a listener line alone would not reveal an extra
  // error in the log.
  EXPECT_THAT(log->texts(engine::LogLevel::Error), ::testing::IsEmpty());
  console::host::JvmHost::deliverMessagesTo(nullptr);
  env->DeleteGlobalRef(activity);
}

// The row's name becomes the suffix of the test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    EachDiagnostic, FirstDiagnosticTest,
    ::testing::Values(FirstDiagnostic{"KeyDown", &KivoEngineActivity::debugDisplayKeyDownElapsed, "No key down yet"},
                      FirstDiagnostic{"KeyUp", &KivoEngineActivity::debugDisplayKeyUpElapsed, "No key up yet"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
