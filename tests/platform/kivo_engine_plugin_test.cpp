// The plugin facade against a plugin class that lacks a method in the middle
// of the look-up order and two of the self-looked-up ones, and against one
// that cannot load at all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/engine_player.h"
#include "platform/kivo_engine_plugin.h"
#include "tests/support/jvm_test.h"

namespace {

using kivo::testing::fixtureJar;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Each;
using ::testing::IsEmpty;
using ::testing::Not;
using tv::kivo::sdk::KivoEnginePlugin;

class PluginWithoutSafeArea : public kivo::testing::JvmTest {
 protected:
  // The fixture's plugin class lacks setSafeArea, getStringResource and
  // enableGenericAsKendroMouse, as the logs expected below show.
  std::vector<std::string> leadingJars() const override { return {fixtureJar("fixture-plugin-without-safe-area")}; }

  void SetUp() override {
    JvmTest::SetUp();
    activity = tv::kivo::engine::EnginePlayer::currentActivity();
    // Capturing starts after the activity has been fetched, so the expected logs begin with the
    // first plugin call of the test.
    log = engine::Log::capture();
  }
  void TearDown() override {
    // The activity is held by a global reference that this fixture has to release, and it does so
    // before the base class tears down the environment that env belongs to.
    env->DeleteGlobalRef(activity);
    JvmTest::TearDown();
  }

  // The calls the fixture plugin received since the last time.
  std::vector<std::string> javaCalls() {
    // Goes through JNI directly and not through the facade, so asking for the calls adds no line
    // to the log under test and triggers no look-up.
    jclass plugin = env->FindClass("tv/kivo/sdk/KivoEnginePlugin");
    jmethodID take = env->GetStaticMethodID(plugin, "takeCalls", "()[Ljava/lang/String;");
    auto calls = static_cast<jobjectArray>(env->CallStaticObjectMethod(plugin, take));
    EXPECT_FALSE(env->ExceptionCheck());
    std::vector<std::string> texts;
    for (jsize i = 0; i < env->GetArrayLength(calls); ++i) {
      auto call = static_cast<jstring>(env->GetObjectArrayElement(calls, i));
      const char* chars = env->GetStringUTFChars(call, nullptr);
      // The text is copied here because the characters are given back to Java on the next line.
      texts.emplace_back(chars);
      env->ReleaseStringUTFChars(call, chars);
      // One local reference is taken per element, so it is released in the loop and their number
      // does not grow with the list of calls.
      env->DeleteLocalRef(call);
    }
    env->DeleteLocalRef(calls);
    env->DeleteLocalRef(plugin);
    return texts;
  }

  jobject activity = nullptr;
  std::shared_ptr<engine::CapturingLogSink> log;
};

// The look-up stops at setSafeArea, but the identifiers found before it stay usable. A partly
// found class therefore still serves its earlier calls and refuses the later ones.
TEST_F(PluginWithoutSafeArea, CallsBeforeTheMissingMethodWorkAndTheOnesAfterItAreRefused) {
  KivoEnginePlugin plugin(activity);
  KivoEnginePlugin::initKivoPlugin("[]");
  EXPECT_TRUE(KivoEnginePlugin::isInitialized());
  KivoEnginePlugin::putGameData("level", "7");
  EXPECT_EQ(KivoEnginePlugin::getGameData("level"), "7");
  EXPECT_TRUE(KivoEnginePlugin::isRunningOnKIVOSupportedHardware());
  KivoEnginePlugin::setSafeArea(0.9f);
  KivoEnginePlugin::clearFocus();

  // Neither setSafeArea nor clearFocus appears: both are refused before Java is reached,
  // clearFocus although the log does not report it as missing.
  EXPECT_THAT(javaCalls(), ElementsAre("<init> true", "initKivoPlugin []", "isInitialized", "putGameData level",
                                       "getGameData level", "isRunningOnKIVOSupportedHardware"));
  // Every one of the eight operations ran the whole look-up again.
  const std::vector<std::string> expected{"Failed to find setSafeArea method", "Failed to find setSafeArea method",
                                          "Failed to find setSafeArea method", "Failed to find setSafeArea method",
                                          "Failed to find setSafeArea method", "Failed to find setSafeArea method",
                                          "Failed to find setSafeArea method", "_jmSetSafeArea is not initialized",
                                          "Failed to find setSafeArea method", "_jmClearFocus is not initialized"};
  const auto errors = log->texts(engine::LogLevel::Error);
  // Ten lines for eight operations: each of the eight repeats the failed look-up, and the last two
  // add that their own identifier is not set.
  EXPECT_EQ(errors, expected);
  // The content calls come after it in the order and stay unusable.
  EXPECT_EQ(KivoEnginePlugin::_jmGetKivoContent.id, nullptr);
  // It is the last in the look-up order, so a failure anywhere before it leaves it null.
  EXPECT_EQ(KivoEnginePlugin::_jmGetStringArray.id, nullptr);
}

// These calls look up their own method and skip the shared look-up, so the missing setSafeArea is
// not logged even once and a gap in one does not affect the others.
TEST_F(PluginWithoutSafeArea, SelfLookedUpCallsFindTheirOwnMethodOnly) {
  // The method is missing here and the answer is empty text. When the class itself is missing, the
  // same call answers an empty optional, as the last test shows.
  EXPECT_EQ(KivoEnginePlugin::getStringResource("x"), "");
  KivoEnginePlugin::shutdown();
  KivoEnginePlugin::useDefaultInput();
  KivoEnginePlugin::enableQuitOnPause();
  KivoEnginePlugin::enableGenericAsKendroMouse();

  EXPECT_THAT(javaCalls(), ElementsAre("shutdown", "useDefaultInput", "enableQuitOnPause"));
  EXPECT_THAT(log->texts(engine::LogLevel::Error),
              ElementsAre("Failed to find getStringResource method", "Failed to find enableGenericAsKendroMouse method"));
}

TEST_F(PluginWithoutSafeArea, NullAnswersAreLoggedFailures) {
  EXPECT_EQ(KivoEnginePlugin::getGameData("never stored"), std::nullopt);
  EXPECT_EQ(KivoEnginePlugin::getDeviceHardwareName(), std::nullopt);
  // Contains is used because each of these calls also logs the failed look-up of setSafeArea,
  // which is not the point here.
  EXPECT_THAT(log->texts(engine::LogLevel::Error), Contains("Failed to getGameData"));
  EXPECT_THAT(log->texts(engine::LogLevel::Error), Contains("Failed to getDeviceHardwareName"));
}

TEST_F(PluginWithoutSafeArea, OneGamerInfoRequestAtATime) {
  KivoEnginePlugin::requestGamerInfo();
  // The first request has set the pending flag, so this one ends before it reaches Java; the
  // fixture records a single call.
  KivoEnginePlugin::requestGamerInfo();
  EXPECT_TRUE(KivoEnginePlugin::m_pendingRequestGamerInfo);
  EXPECT_THAT(javaCalls(), ElementsAre("requestGamerInfo"));
  // The answer's message clears the flag; the next request reaches Java again.
  KivoEnginePlugin::m_pendingRequestGamerInfo = false;
  KivoEnginePlugin::requestGamerInfo();
  EXPECT_THAT(javaCalls(), ElementsAre("requestGamerInfo"));
  // Each accepts any number of the look-up's lines and nothing else, so the skipped request must
  // not log a line of its own.
  EXPECT_THAT(log->texts(engine::LogLevel::Error), Each(std::string("Failed to find setSafeArea method")));
}

class BrokenPluginClass : public kivo::testing::JvmTest {
 protected:
  std::vector<std::string> leadingJars() const override { return {fixtureJar("fixture-broken-classes")}; }
};

TEST_F(BrokenPluginClass, IsReportedOnceAndEveryCallAnswersItsFailureValue) {
  auto log = engine::Log::capture();
  // The null activity does not matter here: the class is not found, so no Java constructor runs.
  KivoEnginePlugin plugin(nullptr);
  EXPECT_EQ(plugin.GetInstance(), nullptr);
  EXPECT_FALSE(KivoEnginePlugin::isInitialized());
  EXPECT_EQ(KivoEnginePlugin::getGameData("level"), std::nullopt);
  KivoEnginePlugin::requestGamerInfo();
  // A flag left set by a refused request would block later ones, since no answer would come to
  // clear it.
  EXPECT_FALSE(KivoEnginePlugin::m_pendingRequestGamerInfo) << "a refused request leaves the flag";
  EXPECT_EQ(KivoEnginePlugin::getStringResource("app_name"), std::nullopt);
  KivoEnginePlugin::shutdown();
  // The missing class is reported once, unlike a missing method, whose look-up is repeated. Six
  // refusals follow, for the constructor, isInitialized, getGameData, requestGamerInfo,
  // getStringResource and shutdown; GetInstance logs nothing.
  EXPECT_THAT(log->texts(engine::LogLevel::Error),
              ElementsAre("Failed to find tv/kivo/sdk/KivoEnginePlugin class", "_jcKivoEnginePlugin is not initialized",
                          "_jcKivoEnginePlugin is not initialized", "_jcKivoEnginePlugin is not initialized",
                          "_jcKivoEnginePlugin is not initialized", "_jcKivoEnginePlugin is not initialized",
                          "_jcKivoEnginePlugin is not initialized"));
}

}  // namespace
