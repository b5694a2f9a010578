// The Java virtual machine as the engine exposes it to the system: the VM and
// the environment of the main thread, both null until a host has booted one.
// The engine itself never calls Java.
#pragma once

#include <jni.h>

namespace engine {

class JavaInterface {
 public:
  static JavaVM* vm();
  // The main thread's environment; valid on the main thread only.
  static JNIEnv* env();
  static void connect(JavaVM* vm, JNIEnv* mainThreadEnv);
};

}  // namespace engine
