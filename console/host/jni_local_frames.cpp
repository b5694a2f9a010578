// Push and pop of the local frames around calls into the system, and a call
// that runs in its caller's frame when the JVM has no room for one of its own.
#include "console/host/jni_local_frames.h"

#include "engine/log.h"

namespace console::host {

void JniLocalFrames::enter() {
  ++depth_;
  if (env_->PushLocalFrame(capacity_) == JNI_OK) return;
  // The JVM's OutOfMemoryError must not stay pending into the system's call.
  env_->ExceptionClear();
  refused_.push_back(depth_);
  engine::Log::error("No room for a JNI local frame of {0} references; the call keeps its references in its caller's frame",
                     capacity_);
}

void JniLocalFrames::leave() {
  if (!refused_.empty() && refused_.back() == depth_) {
    refused_.pop_back();
  } else {
    env_->PopLocalFrame(nullptr);
  }
  --depth_;
}

}  // namespace console::host
