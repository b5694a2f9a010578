// The console's run-time fault switch through JNI.
#include "console/host/console_faults.h"

#include "console/host/host_java_call.h"
#include "engine/log.h"

namespace console::host {

bool failPluginStartups(int count) {
  const bool told = callJava(4, [count](JNIEnv* env) {
    jclass faults = env->FindClass("tv/kivo/console/StartupFaults");
    // A missing class skips this lookup, so it and a missing method end at the same check below.
    jmethodID failNext = faults == nullptr ? nullptr : env->GetStaticMethodID(faults, "failNext", "(I)V");
    if (failNext == nullptr) return false;
    // The count is handed on as it is; zero and negative values are not filtered here.
    env->CallStaticVoidMethod(faults, failNext, static_cast<jint>(count));
    return true;
  });
  if (!told) engine::Log::error("The console could not be told to fail {0} start-ups", count);
  return told;
}

}  // namespace console::host
