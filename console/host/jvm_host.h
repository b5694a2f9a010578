// The process's one Java virtual machine: boots it with the console's Java
// side on the class path, sends its output to the engine's log, registers the
// host's native methods, connects it to the engine (the main thread's JNI
// environment, a JNI local frame around each call into the system) and
// carries messages from any Java thread to the engine's scene objects.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace console::host {

struct JvmSettings {
  // Jars placed before the console's own, e.g. test fixtures that lack a class.
  std::vector<std::string> leadingClassPath;
  // -Xcheck:jni: the JVM checks every JNI call and prints what it finds.
  bool checkJni = false;
  // "name=value" system properties for the Java side.
  std::vector<std::string> systemProperties;
};

class JvmHost {
 public:
  // Boots the JVM on the calling thread, which becomes the main thread. A
  // process can boot one JVM only; later calls answer whether it runs.
  static bool boot(const JvmSettings& settings);
  static bool running();
  static JavaVM* vm();
  static JNIEnv* env();

  // The engine that Java messages reach; null parks them until one is set.
  static void deliverMessagesTo(engine::Engine* engine);

  // The class path after the leading jars: the console jar and its libraries.
  static std::string consoleClassPath();
};

}  // namespace console::host
