// The engine's system-call frames as JNI local frames on the main thread, so
// that every local reference made by the system dies when the engine's call
// into it returns (and -Xcheck:jni reports any later use of it).
#pragma once

#include <jni.h>

#include "engine/system_call.h"

namespace console::host {

class JniLocalFrames final : public engine::SystemCallFrames {
 public:
  // Room for the references one call makes; the check run warns beyond it.
  static constexpr jint Capacity = 256;

  explicit JniLocalFrames(JNIEnv* env) : env_(env) {}
  void enter() override;
  void leave() override;

 private:
  JNIEnv* env_;
};

}  // namespace console::host
