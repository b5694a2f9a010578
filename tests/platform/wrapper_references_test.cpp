// 100,000 wrapper calls inside the engine's frames leave the JVM's local and
// global reference counts where they were; a reference owner let go of by
// assignment deletes it.
#include <gtest/gtest.h>

#include "console/host/jvm_references.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/engine_player.h"
#include "platform/java/java_reference.h"
#include "platform/json_array.h"
#include "platform/input/kivo_controller.h"
#include "platform/json_object.h"
#include "platform/kivo_engine_plugin.h"
#include "tests/support/jvm_test.h"

namespace {

using tv::kivo::console::api::KivoController;
using tv::kivo::sdk::KivoEnginePlugin;

// Thirteen wrapper calls per round, each round's values disposed or left to the frame.
class WrapperCaller : public engine::Component {
 public:
  int roundsPerFrame = 10;
  long calls = 0;
  bool wrong = false;

  void onUpdate() override {
    for (int round = 0; round < roundsPerFrame; ++round) {
      org::json::JSONObject entry;                                  // 1
      auto same = entry.put("key", "developerId");                  // 2
      org::json::JSONArray array;                                   // 3
      array.put(0, &entry);                                         // 4
      wrong |= array.length() != 1;                                 // 5
      auto element = array.getJSONObject(0);                        // 6
      wrong |= element->getString("key") != "developerId";          // 7
      wrong |= !array.toString().has_value();                       // 8
      org::json::JSONObject parsed(R"({"code":1})");                // 9
      jni_bridge::GlobalReference activity(tv::kivo::engine::EnginePlayer::currentActivity());  // 10
      wrong |= !activity;
      wrong |= KivoEnginePlugin::isInitialized();                 // 11: not started in this test
      wrong |= KivoController::getControllerByPlayer(3) != nullptr;  // 12: no device 3 is attached
      KivoController::showCursor(true);                               // 13
      entry.Dispose();
      calls += 13;
    }
  }
};

// Without the JIT: compiler threads keep JNI handles of their own (the
// application class loader, for one) at moments of their choosing, which
// would move the counts without any wrapper call.
class WrapperReferences : public kivo::testing::JvmTest {
 protected:
  std::vector<std::string> systemProperties() const override { return {"java.compiler=NONE"}; }
};

TEST_F(WrapperReferences, DoNotGrowOverAHundredThousandCalls) {
  engine::Log::capture();
  engine::Engine engine;
  auto& caller = engine.createObject("Caller").addComponent<WrapperCaller>();
  // Warm-up: the classes' set-ups keep their global references for the run,
  // and the first count sets up the JVM's tool interface.
  for (int frame = 0; frame < 100; ++frame) engine.step(1.0 / 60);
  console::host::JvmReferenceCounts before;
  ASSERT_TRUE(console::host::countJvmReferences(before));
  ASSERT_TRUE(console::host::countJvmReferences(before));
  const long first = caller.calls;
  while (caller.calls - first < 100'000) engine.step(1.0 / 60);
  console::host::JvmReferenceCounts after;
  ASSERT_TRUE(console::host::countJvmReferences(after));
  EXPECT_FALSE(caller.wrong);
  EXPECT_EQ(after.globals, before.globals);
  EXPECT_EQ(after.locals, before.locals);
}

TEST_F(WrapperReferences, AReferenceAssignedOverAnotherDeletesTheOneItHeld) {
  console::host::JvmReferenceCounts before, one, none;
  ASSERT_TRUE(console::host::countJvmReferences(before));
  ASSERT_TRUE(console::host::countJvmReferences(before));
  {
    jni_bridge::LocalReference local(env->NewStringUTF("first"));
    jni_bridge::GlobalReference global(env->NewGlobalRef(local.get()));
    local = jni_bridge::LocalReference(env->NewStringUTF("second"));
    global = jni_bridge::GlobalReference(env->NewGlobalRef(local.get()));
    ASSERT_TRUE(console::host::countJvmReferences(one));
    local = jni_bridge::LocalReference();
    global = jni_bridge::GlobalReference();
    ASSERT_TRUE(console::host::countJvmReferences(none));
  }
  EXPECT_EQ(one.locals, before.locals + 1);
  EXPECT_EQ(one.globals, before.globals + 1);
  EXPECT_EQ(none, before);
}

}  // namespace
