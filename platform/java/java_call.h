// The shape of every wrapper operation: the checks of the references the call
// needs (each failed check logs its "… is not initialized" text and nothing is
// called), the arguments converted, the call, the pending exception taken off
// the thread, and the answer converted. A wrapper runs its JNIFind first.
#pragma once

#include <jni.h>

#include <array>
#include <utility>

#include "platform/java/java_class.h"
#include "platform/java/java_reference.h"
#include "platform/java/java_values.h"

namespace jni_bridge {

class JavaCall {
 public:
  // A static method or field of the class: checks the class, then the identifier.
  static JavaCall onClass(const JavaClass& javaClass, const MethodId& method);
  static JavaCall onClass(const JavaClass& javaClass, const FieldId& field);
  // A method or field of an object: checks the handle, then the identifier.
  static JavaCall onInstance(jobject instance, const MethodId& method);
  static JavaCall onInstance(jobject instance, const FieldId& field);
  // For wrappers that check their class in instance operations: the class,
  // then the handle (never call Java on a zero one), then the identifier.
  static JavaCall onInstanceOf(const JavaClass& javaClass, jobject instance, const MethodId& method);
  // A new object of the class made with the constructor: checks both.
  static JavaCall onConstructor(const JavaClass& javaClass, const MethodId& constructor);

  // Whether every check passed.
  explicit operator bool() const { return ready_; }

  // The error logged when Java answers a null object.
  JavaCall& nullAnswerLogs(const char* text) {
    nullText_ = text;
    return *this;
  }

  // Calls and converts; failure when a check failed, a conversion failed,
  // Java threw or answered null.
  template <class T, class... Args>
  T answer(T failure, const Args&... args) {
    if (!ready_) return failure;
    jvalue result{};
    if (!invoke(Answer<T>::type, result, args...)) return failure;
    if constexpr (Answer<T>::type == JavaType::Object) {
      LocalReference object(result.l);
      if (!object) {
        logNullAnswer();
        return failure;
      }
      return Answer<T>::from(env_, std::move(object));
    } else {
      return Answer<T>::from(env_, result);
    }
  }

  // Calls a method without an answer (or drops the answer of one that has one).
  template <class... Args>
  void run(const Args&... args) {
    if (!ready_) return;
    jvalue result{};
    invoke(JavaType::Void, result, args...);
  }

  // Allocates an object without a constructor, then runs the constructor on
  // it; zero, with allocationFailure logged, when the allocation fails, and
  // zero too when the constructor throws (no half-made object escapes).
  template <class... Args>
  LocalReference allocateAndConstruct(const char* allocationFailure, const Args&... args) {
    if (!ready_) return {};
    LocalReference object = allocate(allocationFailure);
    if (!object) return {};
    instance_ = object.get();
    jvalue result{};
    if (!invoke(JavaType::Void, result, args...)) return {};
    return object;
  }

  // Allocates and constructs in one step (NewObject).
  template <class... Args>
  LocalReference create(const Args&... args) {
    if (!ready_) return {};
    jvalue result{};
    if (!invoke(JavaType::Object, result, args...)) return {};
    return LocalReference(result.l);
  }

 private:
  enum class Target { StaticMethod, Method, StaticField, Field, Constructor };
  JavaCall(Target target, jclass javaClass, jobject instance, const char* member, jmethodID method, jfieldID field);

  template <class... Args>
  bool invoke(JavaType type, jvalue& result, const Args&... args) {
    std::array<jvalue, sizeof...(Args) + 1> values{};
    std::array<LocalReference, sizeof...(Args) + 1> made;
    size_t index = 0;
    bool converted = true;
    ((converted = converted && toJava(env_, args, values[index], made[index]), ++index), ...);
    if (!converted) return argumentFailed();
    const bool called = invokeWith(type, values.data(), result);
    index = 0;
    (afterCall(env_, args, made[index++]), ...);
    return called;
  }

  bool invokeWith(JavaType type, const jvalue* arguments, jvalue& result);
  bool argumentFailed();
  bool tookException();
  LocalReference allocate(const char* allocationFailure);
  void logNullAnswer() const;

  JNIEnv* env_ = nullptr;
  Target target_;
  jclass class_ = nullptr;
  jobject instance_ = nullptr;
  const char* member_ = nullptr;
  jmethodID method_ = nullptr;
  jfieldID field_ = nullptr;
  bool ready_ = false;
  const char* nullText_ = nullptr;
};

// A static method that an operation looks up for itself at each call;
// logs "Failed to find {0} method" when the class lacks it.
MethodId findStaticMethod(const JavaClass& javaClass, const char* javaName, const char* signature);

}  // namespace jni_bridge
