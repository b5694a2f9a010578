// One call of the host into the console's Java side on the main thread, in a
// JNI local frame of its own; an exception it leaves is cleared, so the next
// JNI call is safe.
#pragma once

#include <jni.h>

#include "console/host/jvm_host.h"

namespace console::host {

// CALL(env) answers whether it reached its Java method; false also without a
// running JVM, without room for the frame, or when Java threw.
template <class Call>
bool callJava(int localCapacity, Call call) {
  JNIEnv* env = JvmHost::env();
  if (env == nullptr) return false;
  if (env->PushLocalFrame(localCapacity) != JNI_OK) {
    env->ExceptionClear();
    return false;
  }
  const bool reached = call(env) && !env->ExceptionCheck();
  if (env->ExceptionCheck()) env->ExceptionClear();
  env->PopLocalFrame(nullptr);
  return reached;
}

}  // namespace console::host
