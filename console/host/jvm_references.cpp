// Reference counting through the JVM tool interface's heap roots.
#include "console/host/jvm_references.h"

#include <jvmti.h>

#include "console/host/jvm_host.h"

namespace console::host {

namespace {

// Counts the JNI global and local references among the heap roots: countJvmReferences fetches a
// cached tool environment and starts a walk, and the JVM calls countRoot for the roots it meets,
// which adds to the caller's counts through userData.
jint JNICALL countRoot(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo*, jlong, jlong, jlong, jlong*,
                       jlong*, jint, void* userData) {
  auto* counts = static_cast<JvmReferenceCounts*>(userData);
  if (kind == JVMTI_HEAP_REFERENCE_JNI_GLOBAL) ++counts->globals;
  if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL) ++counts->locals;
  // Roots only: the objects they reach are not walked.
  return 0;
}

jvmtiEnv* toolInterface() {
  // Set up once per process: a refusal by GetEnv or AddCapabilities is remembered as null, so
  // later counts fail too without another try.
  static jvmtiEnv* tools = [] {
    jvmtiEnv* env = nullptr;
    if (JvmHost::vm()->GetEnv(reinterpret_cast<void**>(&env), JVMTI_VERSION_1_2) != JNI_OK) return (jvmtiEnv*)nullptr;
    jvmtiCapabilities wanted{};
    // FollowReferences needs this capability, although nothing is tagged here.
    wanted.can_tag_objects = 1;
    if (env->AddCapabilities(&wanted) != JVMTI_ERROR_NONE) return (jvmtiEnv*)nullptr;
    return env;
  }();
  return tools;
}

}  // namespace

bool countJvmReferences(JvmReferenceCounts& counts) {
  counts = {};
  if (!JvmHost::running()) return false;
  jvmtiEnv* tools = toolInterface();
  if (tools == nullptr) return false;
  jvmtiHeapCallbacks callbacks{};
  callbacks.heap_reference_callback = countRoot;
  return tools->FollowReferences(0, nullptr, nullptr, &callbacks, &counts) == JVMTI_ERROR_NONE;
}

}  // namespace console::host
