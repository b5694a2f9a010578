// Fuzz target: any messages from the Java side to the callback receiver. The
// input is UTF-16 (little-endian code units, so unpaired surrogates and NULs
// reach the bridge too): one message a line, "method<TAB>payload" for the
// receiver or "object<TAB>method<TAB>payload" for any scene object. Each goes
// through EnginePlayer.sendMessage, the Java side's own road, and one frame.
// No message may let an exception out of the receiver, give its listeners
// text that is not UTF-8, leave a Java exception or a JNI fault behind, or
// keep JNI local references. (The console sends messages of its own too, so
// what the listeners hear is not counted per message.)
#include <jni.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/host/jvm_host.h"
#include "console/host/jvm_references.h"
#include "engine/engine.h"
#include "engine/java_text.h"
#include "engine/log.h"
#include "fuzz/console_jvm.h"
#include "platform/kivo_game_object.h"
#include "tests/support/recording_listener.h"

namespace {

using kivo::fuzz::require;

constexpr size_t MaxMessages = 64;

struct Receiver {
  JNIEnv* env = nullptr;
  jclass player = nullptr;
  jmethodID sendMessage = nullptr;
  engine::Engine engine;
  std::shared_ptr<engine::CapturingLogSink> log;
  KivoGameObject* component = nullptr;
  kivo::testing::RecordingListener listener;
  size_t baselineLocals = 0;
  size_t inputs = 0;
};

Receiver* receiver = nullptr;

bool validUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// A Java string of the code units; the caller deletes the local reference.
jstring javaString(JNIEnv* env, const std::u16string& units) {
  jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
  require(text != nullptr, "NewString failed");
  return text;
}

void send(const std::u16string& object, const std::u16string& method, const std::u16string& payload) {
  JNIEnv* env = receiver->env;
  jstring objectText = javaString(env, object);
  jstring methodText = javaString(env, method);
  jstring payloadText = javaString(env, payload);
  env->CallStaticVoidMethod(receiver->player, receiver->sendMessage, objectText, methodText, payloadText);
  env->DeleteLocalRef(objectText);
  env->DeleteLocalRef(methodText);
  env->DeleteLocalRef(payloadText);
  kivo::fuzz::requireCleanJni(env);
}

size_t localReferences() {
  console::host::JvmReferenceCounts counts;
  require(console::host::countJvmReferences(counts), "the JNI references could not be counted");
  return counts.locals;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  JNIEnv* env = kivo::fuzz::bootConsoleJvm(R"({"startupLatencyMs": 0, "gamerInfoLatencyMs": 0})");
  receiver = new Receiver;
  receiver->env = env;
  jclass player = env->FindClass("tv/kivo/engine/EnginePlayer");
  require(player != nullptr, "no EnginePlayer class");
  receiver->player = static_cast<jclass>(env->NewGlobalRef(player));
  env->DeleteLocalRef(player);
  receiver->sendMessage =
      env->GetStaticMethodID(receiver->player, "sendMessage", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  require(receiver->sendMessage != nullptr, "no EnginePlayer.sendMessage");
  console::host::JvmHost::deliverMessagesTo(&receiver->engine);
  receiver->log = engine::Log::capture();
  receiver->component = &receiver->engine.createObject(KivoGameObject::OBJECT_NAME).addComponent<KivoGameObject>();
  receiver->listener.registerEverywhere();
  for (int i = 0; i < 10; ++i) receiver->engine.step(1.0 / 60.0);
  receiver->baselineLocals = localReferences();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string units(size / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);

  size_t sent = 0;
  for (size_t start = 0; start <= units.size() && sent < MaxMessages; ++sent) {
    size_t end = units.find(u'\n', start);
    if (end == std::u16string::npos) end = units.size();
    const std::u16string line = units.substr(start, end - start);
    start = end + 1;
    std::u16string object = u"KivoGameObject", method, payload;
    const size_t tab = line.find(u'\t');
    const size_t secondTab = tab == std::u16string::npos ? tab : line.find(u'\t', tab + 1);
    if (secondTab != std::u16string::npos) {
      object = line.substr(0, tab);
      method = line.substr(tab + 1, secondTab - tab - 1);
      payload = line.substr(secondTab + 1);
    } else {
      method = line.substr(0, tab);
      if (tab != std::u16string::npos) payload = line.substr(tab + 1);
    }

    receiver->listener.calls.clear();
    receiver->log->clear();
    send(object, method, payload);
    receiver->engine.step(1.0 / 60.0);
    kivo::fuzz::requireCleanJni(receiver->env);

    for (const std::string& call : receiver->listener.calls) {
      require(validUtf8(call), "a listener heard text that is not UTF-8");
    }
    for (const std::string& line : receiver->log->texts(engine::LogLevel::Error)) {
      require(line.rfind("KivoGameObject.", 0) != 0 || line.find(" failed: ") == std::string::npos,
              "a message let an exception out of the receiver");
    }
    require(KivoGameObject::Singleton() == receiver->component, "the receiver went away");
  }
  // Counting walks the JVM's roots, too slow for every input.
  if (++receiver->inputs % 512 == 0) require(localReferences() <= receiver->baselineLocals, "JNI local references were kept");
  return 0;
}
