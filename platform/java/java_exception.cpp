// Classifying and describing a pending Java exception.
#include "platform/java/java_exception.h"

#include "platform/java/java_reference.h"
#include "engine/java_text.h"

namespace jni_bridge {

namespace {

// The throwable classes the bridge tells apart, found once and kept for the
// run like the wrappers' classes (never deleted, so no JNI call at exit).
struct ThrowableClasses {
  // A class that could not be found stays zero and matches nothing in isA, so its exceptions are
  // reported as Kind::Other.
  jclass noSuchMethod = nullptr, noSuchField = nullptr, noClassDefFound = nullptr, classNotFound = nullptr;
  jmethodID toString = nullptr;
};

// A failed FindClass leaves its own exception pending, so it is cleared before the next JNI call;
// clearing does nothing when none is pending.
jclass globalClass(JNIEnv* env, const char* path) {
  LocalReference local(env->FindClass(path));
  env->ExceptionClear();
  return local ? static_cast<jclass>(env->NewGlobalRef(local.get())) : nullptr;
}

const ThrowableClasses& throwables(JNIEnv* env) {
  // Built once, with the environment of the first caller. The FindClass calls inside need a thread
  // with no pending exception, which is why takePendingException clears first.
  static const ThrowableClasses classes = [env] {
    ThrowableClasses found;
    found.noSuchMethod = globalClass(env, "java/lang/NoSuchMethodError");
    found.noSuchField = globalClass(env, "java/lang/NoSuchFieldError");
    found.noClassDefFound = globalClass(env, "java/lang/NoClassDefFoundError");
    found.classNotFound = globalClass(env, "java/lang/ClassNotFoundException");
    LocalReference throwable(env->FindClass("java/lang/Throwable"));
    env->ExceptionClear();
    // The identifier is looked up on Throwable but dispatches to the thrown object's own override.
    if (throwable) found.toString = env->GetMethodID(static_cast<jclass>(throwable.get()), "toString", "()Ljava/lang/String;");
    env->ExceptionClear();
    return found;
  }();
  return classes;
}

bool isA(JNIEnv* env, jthrowable thrown, jclass type) { return type != nullptr && env->IsInstanceOf(thrown, type); }

}  // namespace

std::optional<JavaException> takePendingException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return std::nullopt;
  LocalReference thrown(env->ExceptionOccurred());
  // The order matters: ExceptionOccurred secures a reference to the throwable, and only after the
  // clear may it be classified and described.
  env->ExceptionClear();
  const ThrowableClasses& classes = throwables(env);
  auto throwable = static_cast<jthrowable>(thrown.get());
  JavaException exception;
  // For example, a failed GetMethodID leaves NoSuchMethodError, which becomes MissingMember here,
  // and JavaClass::lookUp then logs the member as not found.
  if (isA(env, throwable, classes.noSuchMethod) || isA(env, throwable, classes.noSuchField)) {
    exception.kind = JavaException::Kind::MissingMember;
  } else if (isA(env, throwable, classes.noClassDefFound) || isA(env, throwable, classes.classNotFound)) {
    exception.kind = JavaException::Kind::MissingClass;
  }
  if (classes.toString != nullptr) {
    LocalReference text(env->CallObjectMethod(thrown.get(), classes.toString));
    // toString may itself throw. That second exception is dropped, the text stays empty and the
    // kind found above is kept.
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
    } else if (text) {
      exception.text = engine::readJavaString(env, static_cast<jstring>(text.get()));
    }
  }
  return exception;
}

}  // namespace jni_bridge
