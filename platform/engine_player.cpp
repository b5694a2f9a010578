// The engine player's table and its one read.
#include "platform/engine_player.h"

#include "platform/java/java_call.h"

namespace tv::kivo::engine {

// Reads the current Android activity from a static field of a Java class through JNI.
// currentActivity() runs the lookup first, because the read needs the class and field id it fills
// in, and then releases the global reference from its wrapper to the caller.
jni_bridge::JavaClass EnginePlayer::_jcEnginePlayer{"_jcEnginePlayer", "tv/kivo/engine/EnginePlayer",
                                                    jni_bridge::FoundLines::Logged};

namespace {

// JNI finds a static field by name and type signature together, so both strings must match the
// Java declaration.
constexpr jni_bridge::Member LookUpOrder[] = {
    jni_bridge::staticField(EnginePlayer::_jfCurrentActivity, "currentActivity", "Landroid/app/Activity;"),
};

}  // namespace

void EnginePlayer::JNIFind() { _jcEnginePlayer.lookUp(LookUpOrder, jni_bridge::ExceptionGuard::Catch); }

jobject EnginePlayer::currentActivity() {
  JNIFind();
  return jni_bridge::JavaCall::onClass(_jcEnginePlayer, _jfCurrentActivity)
      .nullAnswerLogs("Failed to get current activity")
      .answer<jni_bridge::GlobalReference>({})
      .release();
}

}  // namespace tv::kivo::engine
