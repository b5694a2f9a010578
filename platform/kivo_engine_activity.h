// The plugin's activity class, around one activity reference: two
// diagnostics calls that report the time since the last key down or up.
#pragma once

#include <jni.h>

#include "platform/java/java_class.h"

namespace tv::kivo::sdk {

class KivoEngineActivity {
 public:
  explicit KivoEngineActivity(jobject instance) : _instance(instance) {}
  jobject GetInstance() const { return _instance; }

  void debugDisplayKeyDownElapsed() const;
  void debugDisplayKeyUpElapsed() const;

  static jni_bridge::JavaClass _jcKivoEngineActivity;
  static inline jni_bridge::MethodId _jmDebugDisplayKeyDownElapsed{"_jmDebugDisplayKeyDownElapsed"};
  static inline jni_bridge::MethodId _jmDebugDisplayKeyUpElapsed{"_jmDebugDisplayKeyUpElapsed"};

 private:
  static void JNIFind();

  jobject _instance = nullptr;
};

}  // namespace tv::kivo::sdk
