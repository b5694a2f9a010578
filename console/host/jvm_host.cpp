// Booting the JVM and the road from Java to the engine.
#include "console/host/jvm_host.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sstream>
#include <tuple>

#include "console/host/console_natives.h"
#include "console/host/console_requests.h"
#include "console/host/jni_local_frames.h"
#include "console/host/jvm_output.h"
#include "engine/engine.h"
#include "engine/java_interface.h"
#include "engine/java_text.h"
#include "engine/log.h"

// The JVM keeps its own allocations until the process ends; the leak checker
// of sanitized builds must not count them as ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:/usr/lib/jvm/\nleak:libsqlitejdbc.so\nleak:libsqlite3.so\n"; }
// Present in sanitized builds only.
extern "C" void __lsan_do_leak_check() __attribute__((weak));

namespace console::host {

namespace {

constexpr const char* EnginePlayerClass = "tv/kivo/engine/EnginePlayer";

struct HostState {
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  std::unique_ptr<JniLocalFrames> frames;

  std::mutex messagesMutex;
  engine::Engine* engine = nullptr;
  std::vector<std::tuple<std::string, std::string, std::string>> parked;
};

// Never destroyed: the JVM outlives the process's statics, and its threads
// may still send a message while it ends.
HostState& host() {
  static HostState& state = *new HostState;
  return state;
}

// Payloads are read as UTF-16: JNI's modified UTF-8 would split characters
// beyond the first 65,536 into surrogate halves.
std::string javaText(JNIEnv* env, jstring text) { return text == nullptr ? std::string() : engine::readJavaString(env, text); }

void JNICALL sendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring payload) {
  std::string objectName = javaText(env, object);
  std::string methodName = javaText(env, method);
  std::string payloadText = javaText(env, payload);
  HostState& state = host();
  std::lock_guard lock(state.messagesMutex);
  if (state.engine == nullptr) {
    state.parked.emplace_back(std::move(objectName), std::move(methodName), std::move(payloadText));
    return;
  }
  state.engine->postMessage(std::move(objectName), std::move(methodName), std::move(payloadText));
}

void JNICALL jvmAbort() { JvmOutput::flush(); }

void JNICALL jvmExit(jint) { JvmOutput::flush(); }

bool bootEnginePlayer(JNIEnv* env) {
  jclass player = env->FindClass(EnginePlayerClass);
  if (player == nullptr) {
    env->ExceptionDescribe();
    env->ExceptionClear();
    engine::Log::error("The JVM has no {0} class", EnginePlayerClass);
    return false;
  }
  const JNINativeMethod natives[] = {
      {const_cast<char*>("sendMessage"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&sendMessage)},
  };
  bool ready = env->RegisterNatives(player, natives, std::size(natives)) == JNI_OK;
  jmethodID boot = ready ? env->GetStaticMethodID(player, "boot", "()V") : nullptr;
  if (boot != nullptr) env->CallStaticVoidMethod(player, boot);
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
    ready = false;
  }
  env->DeleteLocalRef(player);
  if (!ready) engine::Log::error("Starting the engine's Java player failed");
  return ready;
}

// The JVM reads file names, its environment and its options in the
// character set of the locale, which is ASCII in the C locale (no LANG, as
// under cron, a service or a bare container): a data folder or profile named
// in UTF-8 could then not be opened. A locale of another character set
// (Latin-1) has its files named in that set, so only ASCII is replaced.
void readNamesAsUtf8() {
  const locale_t given = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
  if (given == static_cast<locale_t>(0)) {
    // A locale that is not installed (LANG=en_US.UTF-8 on a machine without
    // it) leaves the JVM all in the C locale: it may as well be C.UTF-8.
    setenv("LC_ALL", "C.UTF-8", 1);
    return;
  }
  const bool ascii = std::strcmp(nl_langinfo_l(CODESET, given), "ANSI_X3.4-1968") == 0;
  freelocale(given);
  if (!ascii) return;
  const char* all = std::getenv("LC_ALL");
  setenv(all != nullptr && all[0] != '\0' ? "LC_ALL" : "LC_CTYPE", "C.UTF-8", 1);
}

}  // namespace

std::string JvmHost::consoleClassPath() { return KIVO_CONSOLE_CLASS_PATH; }

bool JvmHost::boot(const JvmSettings& settings) {
  HostState& state = host();
  if (state.vm != nullptr) return true;

  std::string classPath = "-Djava.class.path=";
  for (const auto& jar : settings.leadingClassPath) classPath += jar + ":";
  classPath += consoleClassPath();
  std::vector<std::string> texts{classPath, "-Djava.awt.headless=true",
                                 // Signals stay the host's: it shuts down cleanly itself.
                                 "-Xrs"};
  // The heap, collector and compiler bounds and the SQLite driver's folders
  // that every console JVM shares with the archive's dump
  // (console/CMakeLists.txt says why each).
  std::istringstream consoleOptions(KIVO_CONSOLE_JVM_OPTIONS);
  for (std::string option; consoleOptions >> option;) texts.push_back(option);
  // The build's archive of the console's classes holds for this class path
  // only; another one would make the JVM drop every shared class, its own too.
  if (settings.leadingClassPath.empty() && std::filesystem::exists(KIVO_CONSOLE_ARCHIVE)) {
    texts.emplace_back("-XX:SharedArchiveFile=" KIVO_CONSOLE_ARCHIVE);
    // Mapped where it was dumped, the archive needs none of its pointers
    // rewritten: about 5 ms less before the first frame and 5 MB of its pages
    // left clean and shared. The JVM still moves it when that place is taken.
    texts.insert(texts.end(), {"-XX:+UnlockDiagnosticVMOptions", "-XX:ArchiveRelocationMode=0"});
  }
  if (settings.checkJni) texts.emplace_back("-Xcheck:jni");
  for (const auto& property : settings.systemProperties) texts.push_back("-D" + property);

  std::vector<JavaVMOption> options;
  for (auto& text : texts) options.push_back({text.data(), nullptr});
  options.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&JvmOutput::print)});
  options.push_back({const_cast<char*>("abort"), reinterpret_cast<void*>(&jvmAbort)});
  options.push_back({const_cast<char*>("exit"), reinterpret_cast<void*>(&jvmExit)});
  JavaVMInitArgs arguments{};
  arguments.version = JNI_VERSION_10;
  arguments.nOptions = static_cast<jint>(options.size());
  arguments.options = options.data();
  arguments.ignoreUnrecognized = JNI_FALSE;

  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  // The leak checker's exit-time walk stops every thread, and the JVM's
  // threads can crash it then; the process is checked now instead, before
  // the JVM exists, and not again at exit.
  if (__lsan_do_leak_check != nullptr) __lsan_do_leak_check();
  readNamesAsUtf8();
  // The JVM sets the process's C locale from the environment as it starts;
  // ours formats and reads numbers with a decimal point (recordings, the
  // browser's ratings), so it is put back once the JVM has read it.
  const std::string hostLocale = setlocale(LC_ALL, nullptr);
  const jint created = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments);
  setlocale(LC_ALL, hostLocale.c_str());
  if (created != JNI_OK) {
    engine::Log::error("The Java virtual machine did not start");
    return false;
  }
  state.vm = vm;
  state.env = env;
  if (!registerConsoleNatives(env) || !bootEnginePlayer(env)) return false;
  state.frames = std::make_unique<JniLocalFrames>(env);
  engine::installSystemCallFrames(state.frames.get());
  engine::JavaInterface::connect(vm, env);
  return true;
}

bool JvmHost::running() { return host().vm != nullptr; }

JavaVM* JvmHost::vm() { return host().vm; }

JNIEnv* JvmHost::env() { return host().env; }

void JvmHost::deliverMessagesTo(engine::Engine* engine) {
  HostState& state = host();
  std::lock_guard lock(state.messagesMutex);
  state.engine = engine;
  if (engine == nullptr) return;
  engine->addFrameStartHook([engine] { ConsoleRequests::applyTo(*engine); });
  for (auto& [object, method, payload] : state.parked) {
    engine->postMessage(std::move(object), std::move(method), std::move(payload));
  }
  state.parked.clear();
}

}  // namespace console::host
