// The console's natives: device names and key times from the native input
// library, screen and input requests to the host.
#include "console/host/console_natives.h"

#include <array>
#include <iterator>
#include <string_view>

#include "console/host/console_requests.h"
#include "console/ndk/kivo_ndk_feed.h"
#include "engine/java_text.h"
#include "engine/log.h"

namespace console::host {

namespace {

constexpr const char* ConsoleHostClass = "tv/kivo/console/ConsoleHost";

// Runs when Java calls the native method; the name is copied into a local buffer first, so the
// Java string is built from this call's own copy.
jstring JNICALL deviceName(JNIEnv* env, jclass, jint deviceId) {
  std::array<char, 256> name{};
  const int32_t length = kivo_ndk_device_name(deviceId, name.data(), static_cast<int32_t>(name.size()));
  // A negative length reaches the Java caller as null, which keeps it distinct from an empty name.
  if (length < 0) return nullptr;
  // Desktop names are UTF-8, which JNI's own "UTF" calls do not take as it is.
  return engine::newJavaString(env, std::string_view(name.data()));
}

jlong JNICALL nanosSinceKey(JNIEnv*, jclass, jboolean down) { return kivo_ndk_nanos_since_key(down == JNI_TRUE); }
// This and the natives below only record a request and return, so a Java thread never touches the
// engine's screen directly.
void JNICALL setSafeArea(JNIEnv*, jclass, jfloat fraction) { ConsoleRequests::setSafeArea(fraction); }
void JNICALL showCursor(JNIEnv*, jclass, jboolean visible) { ConsoleRequests::showCursor(visible == JNI_TRUE); }
void JNICALL quit(JNIEnv*, jclass) { ConsoleRequests::quit(); }
void JNICALL useDefaultInput(JNIEnv*, jclass) { ConsoleRequests::useDefaultInput(); }
void JNICALL useGenericAsKendroMouse(JNIEnv*, jclass) { ConsoleRequests::useGenericAsKendroMouse(); }

// The cast to void* removes the function's type, so the compiler cannot compare it with the
// signature text. The two must be kept in step by hand: "(Z)J" needs a jboolean parameter after
// the env and class, and a jlong result.
template <typename Function>
JNINativeMethod native(const char* name, const char* signature, Function function) {
  return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

}  // namespace

bool registerConsoleNatives(JNIEnv* env) {
  jclass consoleHost = env->FindClass(ConsoleHostClass);
  if (consoleHost == nullptr) {
    // A failed FindClass leaves a Java exception pending, and most JNI calls are not allowed until
    // it is cleared.
    env->ExceptionClear();
    engine::Log::error("The JVM has no {0} class", ConsoleHostClass);
    return false;
  }
  // Names and signatures must match the native declarations of the Java class exactly; one entry
  // without a match makes RegisterNatives fail.
  const JNINativeMethod natives[] = {
      native("deviceName", "(I)Ljava/lang/String;", &deviceName),
      native("nanosSinceKey", "(Z)J", &nanosSinceKey),
      native("setSafeArea", "(F)V", &setSafeArea),
      native("showCursor", "(Z)V", &showCursor),
      native("quit", "()V", &quit),
      native("useDefaultInput", "()V", &useDefaultInput),
      native("useGenericAsKendroMouse", "()V", &useGenericAsKendroMouse),
  };
  const bool registered = env->RegisterNatives(consoleHost, natives, std::size(natives)) == JNI_OK;
  if (!registered) {
    env->ExceptionClear();
    engine::Log::error("The console's native methods cannot be registered");
  }
  // Reached on success and failure alike. The registration belongs to the class itself, so it
  // outlasts this local reference.
  env->DeleteLocalRef(consoleHost);
  return registered;
}

}  // namespace console::host
