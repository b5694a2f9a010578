// The engine's system-call frames as JNI local frames on the main thread, so
// that every local reference made by the system dies when the engine's call
// into it returns (and -Xcheck:jni reports any later use of it).
#pragma once

#include <jni.h>

#include <cstdint>
#include <vector>

#include "engine/system_call.h"

namespace console::host {

class JniLocalFrames final : public engine::SystemCallFrames {
 public:
  // Room for the references one call makes; the check run warns beyond it.
  static constexpr jint Capacity = 256;

  explicit JniLocalFrames(JNIEnv* env, jint capacity = Capacity) : env_(env), capacity_(capacity) {}
  void enter() override;
  void leave() override;

 private:
  JNIEnv* env_;
  jint capacity_;
  // Nesting depth of the calls, and the depths whose frame the JVM refused:
  // their leave pops nothing, since the frame on top is the caller's.
  uint32_t depth_ = 0;
  std::vector<uint32_t> refused_;
};

}  // namespace console::host
