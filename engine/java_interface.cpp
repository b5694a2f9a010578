// The process's Java virtual machine, as the host connected it.
#include "engine/java_interface.h"

namespace engine {

namespace {
JavaVM* connectedVm = nullptr;
JNIEnv* mainEnv = nullptr;
}  // namespace

JavaVM* JavaInterface::vm() { return connectedVm; }

JNIEnv* JavaInterface::env() { return mainEnv; }

void JavaInterface::connect(JavaVM* vm, JNIEnv* mainThreadEnv) {
  connectedVm = vm;
  mainEnv = mainThreadEnv;
}

}  // namespace engine
