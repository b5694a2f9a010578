// The console's natives: device names and key times from the native input
// library, screen and input requests to the host.
#include "console/host/console_natives.h"

#include <array>
#include <iterator>
#include <string_view>
#include <vector>

#include "console/host/console_requests.h"
#include "console/ndk/kivo_ndk_feed.h"
#include "engine/log.h"

namespace console::host {

namespace {

constexpr const char* ConsoleHostClass = "tv/kivo/console/ConsoleHost";

// Device names come as UTF-8 from the desktop, which JNI's "UTF" calls do not
// take as it is: the name goes over as UTF-16, a faulty byte as U+FFFD.
std::vector<jchar> utf16(std::string_view text) {
  std::vector<jchar> units;
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1f : length == 3 ? lead & 0x0f : lead & 0x07;
    bool valid = length != 0 && at + length <= text.size();
    for (size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[at + k]);
      valid = (next >> 6) == 0x2;
      code = (code << 6) | (next & 0x3f);
    }
    const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = valid && code >= shortest[length] && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
    if (!valid) {
      units.push_back(0xfffd);
      ++at;
      continue;
    }
    if (code >= 0x10000) {
      units.push_back(static_cast<jchar>(0xd800 + ((code - 0x10000) >> 10)));
      units.push_back(static_cast<jchar>(0xdc00 + ((code - 0x10000) & 0x3ff)));
    } else {
      units.push_back(static_cast<jchar>(code));
    }
    at += length;
  }
  return units;
}

jstring JNICALL deviceName(JNIEnv* env, jclass, jint deviceId) {
  std::array<char, 256> name{};
  const int32_t length = kivo_ndk_device_name(deviceId, name.data(), static_cast<int32_t>(name.size()));
  if (length < 0) return nullptr;
  const std::vector<jchar> units = utf16(std::string_view(name.data()));
  return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

jlong JNICALL nanosSinceKey(JNIEnv*, jclass, jboolean down) { return kivo_ndk_nanos_since_key(down == JNI_TRUE); }
void JNICALL setSafeArea(JNIEnv*, jclass, jfloat fraction) { ConsoleRequests::setSafeArea(fraction); }
void JNICALL showCursor(JNIEnv*, jclass, jboolean visible) { ConsoleRequests::showCursor(visible == JNI_TRUE); }
void JNICALL quit(JNIEnv*, jclass) { ConsoleRequests::quit(); }
void JNICALL useDefaultInput(JNIEnv*, jclass) { ConsoleRequests::useDefaultInput(); }
void JNICALL useGenericAsKendroMouse(JNIEnv*, jclass) { ConsoleRequests::useGenericAsKendroMouse(); }

template <typename Function>
JNINativeMethod native(const char* name, const char* signature, Function function) {
  return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

}  // namespace

bool registerConsoleNatives(JNIEnv* env) {
  jclass consoleHost = env->FindClass(ConsoleHostClass);
  if (consoleHost == nullptr) {
    env->ExceptionClear();
    engine::Log::error("The JVM has no {0} class", ConsoleHostClass);
    return false;
  }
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
  env->DeleteLocalRef(consoleHost);
  return registered;
}

}  // namespace console::host
