// The engine's Java player class, used class-level only: it answers the
// current Android activity.
#pragma once

#include <jni.h>

#include "platform/java/java_class.h"

namespace tv::kivo::engine {

class EnginePlayer {
 public:
  EnginePlayer() = default;

  // A new global reference to the current activity, or zero; every read makes
  // a new one, which the caller owns.
  static jobject currentActivity();

  static jni_bridge::JavaClass _jcEnginePlayer;
  static inline jni_bridge::FieldId _jfCurrentActivity{"_jfCurrentActivity"};

 private:
  static void JNIFind();
};

}  // namespace tv::kivo::engine
