// The JVM host: the engine's Java player and its activity, messages from many
// Java threads reaching a scene object in order and complete, the local frame
// around every call into the system (also when the JVM has no room for it),
// the JNI check run catching faults, and the JVM's late calls as the process
// ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "console/host/jni_local_frames.h"
#include "console/host/jvm_output.h"
#include "console/host/jvm_references.h"
#include "engine/engine.h"
#include "engine/java_interface.h"
#include "engine/log.h"
#include "tests/support/jvm_test.h"

namespace {

using console::host::JvmHost;
using kivo::testing::fixtureJar;

class Listener : public engine::Component {
 public:
  std::map<std::string, std::vector<int>> received;  // thread -> message numbers in arrival order
  size_t count = 0;

  const engine::MethodTable& methods() const override {
    static const engine::MethodTable table = engine::MethodTable::of<Listener>().add("Note", &Listener::Note);
    return table;
  }
  void Note(const std::string& payload) {
    const size_t colon = payload.find(':');
    received[payload.substr(0, colon)].push_back(std::stoi(payload.substr(colon + 1)));
    ++count;
  }
};

// Makes local references on every step it is given, and keeps none.
class LocalReferenceMaker : public engine::Component {
 public:
  int perCall = 100;
  void onUpdate() override { make(); }
  void onLateUpdate() override { make(); }

 private:
  void make() {
    JNIEnv* env = engine::JavaInterface::env();
    for (int i = 0; i < perCall; ++i) env->NewStringUTF("a local reference that dies with the call");
  }
};

class JvmHostTest : public kivo::testing::JvmTest {
 protected:
  std::vector<std::string> leadingJars() const override { return {fixtureJar("fixture-message-flood")}; }
};

TEST_F(JvmHostTest, EngineIsConnectedAndThePlayerHoldsTheActivity) {
  ASSERT_EQ(engine::JavaInterface::env(), env);
  ASSERT_EQ(engine::JavaInterface::vm(), JvmHost::vm());
  jclass player = env->FindClass("tv/kivo/engine/EnginePlayer");
  ASSERT_NE(player, nullptr);
  jfieldID field = env->GetStaticFieldID(player, "currentActivity", "Landroid/app/Activity;");
  ASSERT_NE(field, nullptr);
  jobject activity = env->GetStaticObjectField(player, field);
  ASSERT_NE(activity, nullptr);
  jclass activityClass = env->FindClass("tv/kivo/sdk/KivoEngineActivity");
  EXPECT_TRUE(env->IsInstanceOf(activity, activityClass));
  env->DeleteLocalRef(activityClass);
  env->DeleteLocalRef(activity);
  env->DeleteLocalRef(player);
}

TEST_F(JvmHostTest, MessagesFromManyJavaThreadsArriveCompleteAndInOrder) {
  engine::Engine engine;
  JvmHost::deliverMessagesTo(&engine);
  auto& listener = engine.createObject("Listener").addComponent<Listener>();
  engine.step(1.0 / 60);

  constexpr int Threads = 4;
  constexpr int PerThread = 2000;
  jclass flood = env->FindClass("tv/kivo/fixtures/MessageFlood");
  ASSERT_NE(flood, nullptr);
  jmethodID send = env->GetStaticMethodID(flood, "flood", "(II)V");
  ASSERT_NE(send, nullptr);
  // All 8000 arrive between two frames: far faster than frames.
  env->CallStaticVoidMethod(flood, send, Threads, PerThread);
  ASSERT_FALSE(env->ExceptionCheck());
  env->DeleteLocalRef(flood);
  EXPECT_EQ(listener.count, 0u) << "messages are delivered by frames, on the main thread";
  engine.step(1.0 / 60);

  EXPECT_EQ(listener.count, static_cast<size_t>(Threads * PerThread));
  std::vector<int> expected(PerThread);
  for (int i = 0; i < PerThread; ++i) expected[static_cast<size_t>(i)] = i;
  for (int t = 0; t < Threads; ++t) EXPECT_EQ(listener.received[std::to_string(t)], expected) << "thread " << t;
  JvmHost::deliverMessagesTo(nullptr);
}

TEST_F(JvmHostTest, LocalReferencesLiveOnlyAsLongAsTheEnginesCall) {
  engine::Engine engine;
  engine.createObject("Maker").addComponent<LocalReferenceMaker>();
  engine.step(1.0 / 60);
  console::host::JvmReferenceCounts before;
  ASSERT_TRUE(console::host::countJvmReferences(before));
  // 200 references a frame, 200,000 in all: without the frames they would pile up.
  for (int frame = 0; frame < 1000; ++frame) engine.step(1.0 / 60);
  console::host::JvmReferenceCounts after;
  ASSERT_TRUE(console::host::countJvmReferences(after));
  EXPECT_EQ(after, before);
}

// A frame the JVM has no room for is not popped at the call's end (that pop
// would take the caller's frame and its references), and the JVM's error is
// not left pending into the call.
TEST_F(JvmHostTest, ACallWithoutRoomForItsFrameRunsInItsCallersFrame) {
  auto log = engine::Log::capture();
  ASSERT_EQ(env->PushLocalFrame(16), JNI_OK);
  env->NewStringUTF("the caller's reference");
  console::host::JvmReferenceCounts before;
  ASSERT_TRUE(console::host::countJvmReferences(before));
  console::host::JniLocalFrames frames(env, std::numeric_limits<jint>::max());
  frames.enter();
  EXPECT_FALSE(env->ExceptionCheck());
  frames.leave();
  console::host::JvmReferenceCounts after;
  ASSERT_TRUE(console::host::countJvmReferences(after));
  EXPECT_EQ(after, before);
  env->PopLocalFrame(nullptr);
  EXPECT_TRUE(log->contains("No room for a JNI local frame of 2147483647 references; the call keeps its references in "
                            "its caller's frame"));
}

// A component that keeps a local reference past its call and uses it later:
// the check run must stop it, not let it read whatever the slot holds now.
class LocalReferenceKeeper : public engine::Component {
 public:
  jobject kept = nullptr;
  void onUpdate() override {
    JNIEnv* env = engine::JavaInterface::env();
    if (kept == nullptr) {
      kept = env->NewStringUTF("kept too long");
    } else {
      env->GetStringUTFLength(static_cast<jstring>(kept));
    }
  }
};

using JvmHostDeathTest = JvmHostTest;

TEST_F(JvmHostDeathTest, ALocalReferenceUsedAfterItsCallIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        engine::Engine engine;
        engine.createObject("Keeper").addComponent<LocalReferenceKeeper>();
        for (int frame = 0; frame < 3; ++frame) engine.step(1.0 / 60);
      },
      "FATAL ERROR in native method");
}

// The JVM is never destroyed: its threads go on while the process ends, and
// what they reach of ours (its printing, a message to the engine) must still be
// there after the process's statics. REACH runs once while the process runs
// (its line, its parked message) and again from the hook, which runs after them.
void javaAtTheEnd(void (*reach)(JNIEnv*)) {
  static void (*atTheEnd)(JNIEnv*) = nullptr;
  atTheEnd = reach;
  std::atexit([] { atTheEnd(JvmHost::env()); });
  console::host::JvmSettings settings;
  settings.checkJni = true;
  if (!JvmHost::boot(settings)) std::_Exit(3);
  // Made after the hook was registered, so the process ends them before it runs.
  engine::Log::write(engine::LogLevel::Plain, "booted");
  console::host::JvmOutput::flush();
  JvmHost::deliverMessagesTo(nullptr);
  reach(JvmHost::env());
  std::exit(0);
}

TEST(JvmEndDeathTest, TheJvmPrintingOrSendingAMessageAsTheProcessEndsReachesWhatIsStillThere) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(javaAtTheEnd([](JNIEnv* env) {
                // A JNI call with an exception pending: the check prints its warning.
                env->FindClass("tv/kivo/NoSuchClass");
                jclass string = env->FindClass("java/lang/String");
                env->ExceptionClear();
                env->DeleteLocalRef(string);
              }),
              ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(javaAtTheEnd([](JNIEnv* env) {
                jclass player = env->FindClass("tv/kivo/engine/EnginePlayer");
                jmethodID send = env->GetStaticMethodID(player, "sendMessage",
                                                        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
                jstring text = env->NewStringUTF("late");
                env->CallStaticVoidMethod(player, send, text, text, text);
              }),
              ::testing::ExitedWithCode(0), "");
}

// The check run's report reaches the log and the list of problems.
TEST(JvmOutput, JniWarningsAreProblemsAndReachTheLog) {
  auto log = engine::Log::capture();
  console::host::JvmSettings settings;
  settings.checkJni = true;
  ASSERT_TRUE(JvmHost::boot(settings));
  JNIEnv* env = JvmHost::env();
  jclass missing = env->FindClass("tv/kivo/NoSuchClass");
  EXPECT_EQ(missing, nullptr);
  // A JNI call with the exception still pending: the fault the check reports.
  jclass string = env->FindClass("java/lang/String");
  env->ExceptionClear();
  env->DeleteLocalRef(string);
  console::host::JvmOutput::flush();
  const auto problems = console::host::JvmOutput::jniProblems();
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems.front().find("JNI call made with exception pending"), std::string::npos) << problems.front();
  EXPECT_TRUE(log->contains(problems.front()));
}

TEST(JvmOutput, LinesAreClassified) {
  struct Case {
    const char* line;
    bool problem;
  };
  for (const Case& each : {Case{"WARNING in native method: JNI call made without checking exceptions", true},
                           Case{"WARNING: JNI local refs: 300, exceeds capacity: 256", true},
                           Case{"FATAL ERROR in native method: Bad global or local ref passed to JNI", true},
                           Case{"[0.010s][info][gc] Using G1", false}, Case{"", false}}) {
    EXPECT_EQ(console::host::JvmOutput::isJniProblem(each.line), each.problem) << each.line;
  }
}

}  // namespace
