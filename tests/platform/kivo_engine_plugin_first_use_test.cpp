// Each plugin call as the first call of the plugin's class in a process, with
// no plugin object made and no content service started: the call itself must
// find the class and its methods. ctest runs every case in a process of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/host/jvm_host.h"
#include "content/bitmap.h"
#include "content/kivo_mod_screenshot.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/system_call.h"
#include "platform/kivo_engine_plugin.h"
#include "tests/support/jvm_test.h"

namespace {

using tv::kivo::console::api::content::KivoContent;
using tv::kivo::console::api::content::KivoMod;
using tv::kivo::sdk::KivoEnginePlugin;

// The listener puts the same "DebugLogError: " in front of each line it hears, so this text can be
// compared with an outcome entry as it stands.
constexpr const char* NotRunning = "DebugLogError: The community content service is not running";

// What the game's receiver hears from the console.
class ErrorLogListener : public engine::Component {
 public:
  std::vector<std::string> lines;
  const engine::MethodTable& methods() const override {
    static const engine::MethodTable table =
        engine::MethodTable::of<ErrorLogListener>().add("DebugLogError", &ErrorLogListener::DebugLogError);
    return table;
  }
  // The prefix tells a message sent by the console apart from a line of the engine's own log,
  // which gets "error: " in the test below.
  void DebugLogError(const std::string& line) { lines.push_back("DebugLogError: " + line); }
};

// Java values made directly through JNI, so that no wrapper runs before the call.
struct Java {
  // Borrowed from the fixture. A JNIEnv belongs to one thread, so these helpers must run on the
  // thread of the test.
  JNIEnv* env;

  jobject make(const char* path) const {
    jclass type = env->FindClass(path);
    // AllocObject creates the object without running a constructor, so its fields hold Java's
    // default values. That is enough for a handle that is just passed along.
    jobject made = env->AllocObject(type);
    env->DeleteLocalRef(type);
    return made;
  }
  jobject boxed(float value) const {
    jclass type = env->FindClass("java/lang/Float");
    // Boxes through Float.valueOf. The value used below, 2.5, is exact in binary, so it comes back
    // and prints as "2.500000".
    jobject box = env->CallStaticObjectMethod(type, env->GetStaticMethodID(type, "valueOf", "(F)Ljava/lang/Float;"), value);
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(type);
    return box;
  }
  jobject list(const std::vector<std::string>& texts) const {
    jclass type = env->FindClass("java/util/ArrayList");
    jobject made = env->NewObject(type, env->GetMethodID(type, "<init>", "()V"));
    EXPECT_FALSE(env->ExceptionCheck());
    const jmethodID add = env->GetMethodID(type, "add", "(Ljava/lang/Object;)Z");
    for (const std::string& text : texts) {
      // NewStringUTF expects Java's modified UTF-8. It agrees with ordinary UTF-8 for the texts
      // used here, but not for characters beyond 16 bits, so an emoji must not be added to these
      // lists.
      jstring element = env->NewStringUTF(text.c_str());
      env->CallBooleanMethod(made, add, element);
      EXPECT_FALSE(env->ExceptionCheck());
      // The list keeps its own reference to the element, so the local one can go at once and does
      // not pile up with the length of the list.
      env->DeleteLocalRef(element);
    }
    env->DeleteLocalRef(type);
    return made;
  }
  // An item or editor handle as the content wrappers hold it.
  jobject global(const char* path) const {
    jobject local = make(path);
    jobject held = env->NewGlobalRef(local);
    // The global reference keeps the object alive from here on, so the local one is dropped and
    // one reference is left for the wrapper that receives it.
    env->DeleteLocalRef(local);
    return held;
  }
};

template <class Items>
std::string counted(const Items& items) {
  // An absent result prints as "none" and an empty one as "0 items", so the table can tell a
  // failed call from a list without entries.
  return items ? std::to_string(items->size()) + " items" : "none";
}

struct FirstCall {
  const char* name;
  // Runs the call and answers what it answered ("" for a call without an answer).
  std::function<std::string(const Java&)> run;
  // The answer, then each message the receiver heard and each error logged.
  std::vector<std::string> expected;
};

// GoogleTest prints a parameter with this operator, so a failure shows the name of the call.
std::ostream& operator<<(std::ostream& out, const FirstCall& call) { return out << call.name; }

// Runs an item call with a fresh item handle.
std::function<std::string(const Java&)> onItem(void (*call)(const KivoMod&)) {
  return [call](const Java& java) {
    // The wrapper is a temporary that lives until the call returns, so the handle stays valid for
    // the whole call. A fresh one is made on each run.
    call(KivoMod(java.global("tv/kivo/console/api/content/KivoMod")));
    return std::string();
  };
}

// Each name becomes part of a test name, so it must be unique and made of letters and digits. The
// expected lines are compared as a whole and in order: ContentDelete, for instance, must give the
// empty answer and then the one message, and a further error line would fail it.
const FirstCall Calls[] = {
    {"DeviceHardwareName", [](const Java&) { return KivoEnginePlugin::getDeviceHardwareName().value_or("none"); },
     {"Kivo Console"}},
    {"GetKivoContent",
     [](const Java&) { return std::string(KivoEnginePlugin::getKivoContent() ? "a service" : "none"); },
     {"none", "error: GetKivoContent returned null"}},
    {"SaveKivoMod",
     [](const Java& java) {
       // Both handles are bare objects. The call still returns normally, and the refusal arrives
       // afterwards as a message to the receiver.
       KivoEnginePlugin::saveKivoMod(KivoMod(java.global("tv/kivo/console/api/content/KivoMod")),
                                     KivoMod::Editor(java.global("tv/kivo/console/api/content/KivoMod$Editor")));
       return std::string();
     },
     {"", NotRunning}},
    {"GetKivoContentInstalled",
     [](const Java&) {
       KivoEnginePlugin::getKivoContentInstalled();
       return std::string();
     },
     {"", NotRunning}},
    {"GetKivoContentInstalledResults",
     [](const Java&) { return counted(KivoEnginePlugin::getKivoContentInstalledResults()); }, {"0 items"}},
    {"GetKivoContentPublished",
     [](const Java&) {
       KivoEnginePlugin::getKivoContentPublished(KivoContent::SortMethod::UpdatedAt);
       return std::string();
     },
     {"", NotRunning}},
    {"GetKivoContentPublishedResults",
     [](const Java&) { return counted(KivoEnginePlugin::getKivoContentPublishedResults()); }, {"0 items"}},
    {"ContentDelete", onItem(KivoEnginePlugin::contentDelete), {"", NotRunning}},
    {"ContentDownload", onItem(KivoEnginePlugin::contentDownload), {"", NotRunning}},
    {"ContentPublish", onItem(KivoEnginePlugin::contentPublish), {"", NotRunning}},
    {"ContentUnpublish", onItem(KivoEnginePlugin::contentUnpublish), {"", NotRunning}},
    {"GetFloat", [](const Java& java) { return std::to_string(KivoEnginePlugin::getFloat(java.boxed(2.5f))); },
     {"2.500000"}},
    {"GetStringList",
     [](const Java& java) {
       // The empty text in the middle must keep its place in the list. The brackets make it
       // visible: three elements print as "[Zoë][][tag]", and a failed call would print "[none]".
       const auto texts = KivoEnginePlugin::getStringList(java.list({"Zoë", "", "tag"}));
       std::string joined;
       for (const std::string& text : texts.value_or(std::vector<std::string>{"none"})) joined += "[" + text + "]";
       return joined;
     },
     {"[Zoë][][tag]"}},
    {"GetKivoModScreenshotList",
     [](const Java& java) { return counted(KivoEnginePlugin::getKivoModScreenshotList(java.list({}))); }, {"0 items"}},
    {"GetBitmapList", [](const Java& java) { return counted(KivoEnginePlugin::getBitmapList(java.list({}))); },
     {"0 items"}},
};

class KivoEnginePluginFirstUse : public kivo::testing::JvmTest, public ::testing::WithParamInterface<FirstCall> {};

// All the preparation avoids the plugin's wrapper class, so the call under test is the one that
// has to set it up. This holds only while each case has a process to itself; in a shared one, the
// first case would do the set-up for the rest.
TEST_P(KivoEnginePluginFirstUse, TheCallFindsWhatItNeeds) {
  engine::Engine engine;
  console::host::JvmHost::deliverMessagesTo(&engine);
  auto& receiver = engine.createObject("KivoGameObject").addComponent<ErrorLogListener>();
  auto log = engine::Log::capture();
  std::vector<std::string> outcome;
  {
    // The system call is open just while the plugin call runs; the block closes it before the
    // engine steps its frame.
    engine::SystemCall call;
    outcome.push_back(GetParam().run(Java{env}));
  }
  // The console's messages arrive with the next frame.
  engine.step(1.0 / 60);
  // The order matters here: after the step, so that the waiting messages have been delivered, and
  // before the local engine is destroyed.
  console::host::JvmHost::deliverMessagesTo(nullptr);
  // Messages go in before logged errors, whatever their order in time, because the table lists
  // them that way.
  outcome.insert(outcome.end(), receiver.lines.begin(), receiver.lines.end());
  for (const std::string& error : log->texts(engine::LogLevel::Error)) outcome.push_back("error: " + error);
  EXPECT_EQ(outcome, GetParam().expected);
}

// The parameter's name becomes the end of the test's name, so a single call can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(EachCall, KivoEnginePluginFirstUse, ::testing::ValuesIn(Calls),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
