// Deleting and promoting references on the main thread's environment.
#include "platform/java/java_reference.h"

#include "engine/java_interface.h"

namespace jni_bridge {

template <ReferenceKind Kind>
void Reference<Kind>::dispose() {
  if (handle_ == nullptr) return;
  // Without a running JVM there is nothing left to delete.
  if (JNIEnv* env = engine::JavaInterface::env()) {
    if constexpr (Kind == ReferenceKind::Local) {
      env->DeleteLocalRef(handle_);
    } else {
      env->DeleteGlobalRef(handle_);
    }
  }
  handle_ = nullptr;
}

template class Reference<ReferenceKind::Local>;
template class Reference<ReferenceKind::Global>;

GlobalReference promote(LocalReference local) {
  if (!local) return {};
  JNIEnv* env = engine::JavaInterface::env();
  return GlobalReference(env->NewGlobalRef(local.get()));
}

}  // namespace jni_bridge
