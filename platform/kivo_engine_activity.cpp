// The activity's table and its two diagnostics calls.
#include "platform/kivo_engine_activity.h"

#include "platform/java/java_call.h"

namespace tv::kivo::sdk {

using jni_bridge::JavaCall;

// Runs two argument-free Java methods on an activity object, each after JNIFind has filled the
// static method IDs. The activity reference is only borrowed: it is stored raw and not deleted
// here, so whoever passes it in must keep it valid for as long as these calls are made.
jni_bridge::JavaClass KivoEngineActivity::_jcKivoEngineActivity{"_jcKivoEngineActivity", "tv/kivo/sdk/KivoEngineActivity"};

namespace {

constexpr jni_bridge::Member LookUpOrder[] = {
    jni_bridge::method(KivoEngineActivity::_jmDebugDisplayKeyDownElapsed, "debugDisplayKeyDownElapsed", "()V"),
    jni_bridge::method(KivoEngineActivity::_jmDebugDisplayKeyUpElapsed, "debugDisplayKeyUpElapsed", "()V"),
};

}  // namespace

void KivoEngineActivity::JNIFind() { _jcKivoEngineActivity.lookUp(LookUpOrder, jni_bridge::ExceptionGuard::Catch); }

void KivoEngineActivity::debugDisplayKeyDownElapsed() const {
  JNIFind();
  JavaCall::onInstanceOf(_jcKivoEngineActivity, _instance, _jmDebugDisplayKeyDownElapsed).run();
}

void KivoEngineActivity::debugDisplayKeyUpElapsed() const {
  JNIFind();
  JavaCall::onInstanceOf(_jcKivoEngineActivity, _instance, _jmDebugDisplayKeyUpElapsed).run();
}

}  // namespace tv::kivo::sdk
