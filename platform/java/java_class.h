// A wrapper's Java class and its identifiers: the class found once at the
// wrapper's static set-up, and the shared look-up walk over a wrapper's table
// of members (stop at the first missing one, with its log line).
#pragma once

#include <jni.h>

#include <span>

namespace jni_bridge {

// An identifier field of a wrapper, named as the wrapper names it
// ("_jmGetGameData"); zero until a look-up finds it.
struct MethodId {
  const char* field;
  jmethodID id = nullptr;
};
struct FieldId {
  const char* field;
  jfieldID id = nullptr;
};

enum class MemberKind { Constructor, Method, StaticMethod, Field, StaticField };

// One row of a wrapper's look-up table.
struct Member {
  MemberKind kind;
  const char* javaName;
  const char* signature;
  MethodId* method = nullptr;
  FieldId* field = nullptr;
};

constexpr Member constructor(MethodId& slot, const char* signature) {
  return {MemberKind::Constructor, "<init>", signature, &slot, nullptr};
}
constexpr Member method(MethodId& slot, const char* javaName, const char* signature) {
  return {MemberKind::Method, javaName, signature, &slot, nullptr};
}
constexpr Member staticMethod(MethodId& slot, const char* javaName, const char* signature) {
  return {MemberKind::StaticMethod, javaName, signature, &slot, nullptr};
}
constexpr Member field(FieldId& slot, const char* javaName, const char* signature) {
  return {MemberKind::Field, javaName, signature, nullptr, &slot};
}
constexpr Member staticField(FieldId& slot, const char* javaName, const char* signature) {
  return {MemberKind::StaticField, javaName, signature, nullptr, &slot};
}

// Whether a look-up catches an unexpected Java error and logs it as
// "Exception loading JNI - {0}", or reports it as the member not found.
enum class ExceptionGuard { Catch, None };

// Whether successes are logged ("Found {0} class", "Found {0} method", "Found {0} field").
enum class FoundLines { Silent, Logged };

class JavaClass {
 public:
  // setUpMembers: identifiers looked up once, right after the class is found.
  constexpr JavaClass(const char* field, const char* path, FoundLines found = FoundLines::Silent,
                      std::span<const Member> setUpMembers = {})
      : field_(field), path_(path), found_(found), setUpMembers_(setUpMembers) {}
  JavaClass(const JavaClass&) = delete;
  JavaClass& operator=(const JavaClass&) = delete;

  // The class as a global reference, or zero for the rest of the run when it
  // was not found; the first call runs the static set-up.
  jclass get() const;
  const char* field() const { return field_; }
  const char* path() const { return path_; }

  // Looks each member up in order, storing every answer; stops at the first
  // one not found. Nothing is tried when the class is zero.
  void lookUp(std::span<const Member> order, ExceptionGuard guard) const;

 private:
  void setUp() const;

  const char* field_;
  const char* path_;
  FoundLines found_;
  std::span<const Member> setUpMembers_;
  mutable bool setUpDone_ = false;
  mutable jclass class_ = nullptr;
};

}  // namespace jni_bridge
