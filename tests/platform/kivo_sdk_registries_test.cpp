// The SDK facade's listener registries: no duplicates, registration order,
// unregistering what is not there, and walks that stop with an error when a
// listener changes the list or meets an empty entry where none may be.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/system_call.h"
#include "platform/json_object.h"
#include "platform/kivo_sdk_listeners.h"
#include "tests/support/jvm_test.h"

namespace {

// Each test registers listeners that are its own locals and judges a walk by what they left
// behind. A Pauser writes its name into the test's journal and then runs an optional hook, which
// lets a test edit the registry in the middle of a walk; a Saver counts successes. The last test
// leaves the registries and parses gamer details from JSON, which takes a running JVM.
struct Pauser : KivoSDK::IPauseListener {
  std::vector<std::string>* journal;
  std::string name;
  std::function<void()> alsoDo;
  Pauser(std::vector<std::string>* j, std::string n) : journal(j), name(std::move(n)) {}
  void KivoOnPause() override {
    journal->push_back(name);
    // Runs after the name is written, so a listener whose hook makes the walk throw still shows in
    // the journal.
    if (alsoDo) alsoDo();
  }
};

struct Saver : KivoSDK::IContentSaveListener {
  int successes = 0;
  void ContentSaveOnSuccess(KivoSDK::KivoMod*) override { ++successes; }
  void ContentSaveOnError(KivoSDK::KivoMod*, int, const std::string&) override {}
};

void pauseAll() {
  KivoSDK::getPauseListeners().walk(KivoSDK::EmptyEntries::Stop, [](KivoSDK::IPauseListener& l) { l.KivoOnPause(); });
}

TEST(KivoSdkRegistries, KeepOrderWithoutDuplicates) {
  std::vector<std::string> journal;
  Pauser a(&journal, "a"), b(&journal, "b"), never(&journal, "never");
  KivoSDK::registerPauseListener(&a);
  KivoSDK::registerPauseListener(&b);
  KivoSDK::registerPauseListener(&a);
  // Never registered, so this must leave the others alone: the size of 2 below covers both this
  // and the second registration of a.
  KivoSDK::unregisterPauseListener(&never);
  EXPECT_EQ(KivoSDK::getPauseListeners().list().size(), 2u);
  pauseAll();
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
  KivoSDK::unregisterPauseListener(&a);
  journal.clear();
  pauseAll();
  EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
  // The next test expects its walk to meet its own listeners alone, so the last one goes out here.
  KivoSDK::unregisterPauseListener(&b);
}

TEST(KivoSdkRegistries, AListenerThatChangesTheListStopsTheWalk) {
  std::vector<std::string> journal;
  Pauser a(&journal, "a"), b(&journal, "b"), c(&journal, "c");
  KivoSDK::registerPauseListener(&a);
  KivoSDK::registerPauseListener(&b);
  KivoSDK::registerPauseListener(&c);
  // b takes itself out while it is being called. The walk throws before it reaches c, yet the
  // removal holds, leaving a and c for the second half.
  b.alsoDo = [&] { KivoSDK::unregisterPauseListener(&b); };
  EXPECT_THROW(pauseAll(), KivoSDK::RegistryWalkStopped);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
  // Registering one already there is no change.
  journal.clear();
  a.alsoDo = [&] { KivoSDK::registerPauseListener(&c); };
  pauseAll();
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}));
  KivoSDK::unregisterPauseListener(&a);
  KivoSDK::unregisterPauseListener(&c);
}

TEST(KivoSdkRegistries, EmptyEntriesAreSkippedOrStopTheWalk) {
  std::vector<std::string> journal;
  Pauser a(&journal, "a");
  // A null is stored as an entry like any other. It stands before a, so the stopping walk throws
  // with the journal still empty.
  KivoSDK::registerPauseListener(nullptr);
  KivoSDK::registerPauseListener(&a);
  EXPECT_THROW(pauseAll(), KivoSDK::RegistryWalkStopped);
  EXPECT_TRUE(journal.empty());

  Saver saver;
  KivoSDK::registerContentSaveListener(nullptr);
  KivoSDK::registerContentSaveListener(&saver);
  // The same layout with Skip: the walk passes over the null entry and reaches saver once. The
  // null given to the callback is the mod, which Saver ignores.
  KivoSDK::getContentSaveListeners().walk(KivoSDK::EmptyEntries::Skip,
                                          [](KivoSDK::IContentSaveListener& l) { l.ContentSaveOnSuccess(nullptr); });
  EXPECT_EQ(saver.successes, 1);
}

class GamerInfoParse : public kivo::testing::JvmTest {};

TEST_F(GamerInfoParse, AbsentMembersLeaveTheirFieldsEmpty) {
  engine::SystemCall call;
  struct Case {
    const char* json;
    const char* uuid;
    const char* username;
  };
  for (const Case& each : {Case{R"({"uuid":"u-1","username":"Ada"})", "u-1", "Ada"},
                           Case{R"({"username":"Ada"})", "", "Ada"}, Case{R"({})", "", ""}}) {
    org::json::JSONObject object{std::string(each.json)};
    const KivoSDK::GamerInfo gamer = KivoSDK::GamerInfo::Parse(object);
    EXPECT_EQ(gamer.uuid, each.uuid) << each.json;
    EXPECT_EQ(gamer.username, each.username) << each.json;
  }
}

}  // namespace
