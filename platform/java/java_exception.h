// Java exceptions left pending by a JNI call: the bridge takes each one off the
// thread at once (no JNI call may be made while one is pending) and keeps its
// text for the log.
#pragma once

#include <jni.h>

#include <optional>
#include <string>

namespace jni_bridge {

struct JavaException {
  enum class Kind { MissingClass, MissingMember, Other };
  Kind kind = Kind::Other;
  // Throwable.toString(), e.g. "org.json.JSONException: End of input at character 0 of ".
  std::string text;
};

// The pending exception, cleared; nothing when none is pending.
std::optional<JavaException> takePendingException(JNIEnv* env);

}  // namespace jni_bridge
