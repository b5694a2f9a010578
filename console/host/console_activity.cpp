// Calls of the activity's life-cycle methods through JNI.
#include "console/host/console_activity.h"

#include "console/host/host_java_call.h"
#include "engine/log.h"

namespace console::host {

namespace {

const char* methodName(ActivityEvent event) {
  switch (event) {
    case ActivityEvent::Pause: return "onPause";
    case ActivityEvent::Resume: return "onResume";
    case ActivityEvent::MenuAppearing: return "onMenuAppearing";
  }
  return "";
}

}  // namespace

bool tellActivity(ActivityEvent event) {
  // Each lookup runs only if the one before it succeeded, so a missing class, field, activity or
  // method all arrive as a null method at the one check below.
  const bool told = callJava(8, [event](JNIEnv* env) {
    jclass player = env->FindClass("tv/kivo/engine/EnginePlayer");
    jfieldID field =
        player == nullptr ? nullptr : env->GetStaticFieldID(player, "currentActivity", "Landroid/app/Activity;");
    // Read anew for each event, so the event goes to whichever activity the player holds at that
    // moment.
    jobject activity = field == nullptr ? nullptr : env->GetStaticObjectField(player, field);
    jclass activityClass = activity == nullptr ? nullptr : env->GetObjectClass(activity);
    // Looked up on the object's own class because onMenuAppearing is not a method of
    // android.app.Activity, the type the field is declared with.
    jmethodID method = activityClass == nullptr ? nullptr : env->GetMethodID(activityClass, methodName(event), "()V");
    if (method == nullptr) return false;
    env->CallVoidMethod(activity, method);
    return true;
  });
  if (!told) engine::Log::error("The console's activity could not be told {0}", methodName(event));
  return told;
}

}  // namespace console::host
