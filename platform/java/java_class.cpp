// The static set-up of a wrapper class and the look-up walk.
#include "platform/java/java_class.h"

#include "engine/java_interface.h"
#include "engine/log.h"
#include "platform/java/java_exception.h"
#include "platform/java/java_reference.h"

namespace jni_bridge {

namespace {

// A class is searched for on the first get() and the outcome is kept, so a failed search is not
// repeated. The look-up walk writes each identifier through the slot pointer in its table row and
// stops at the first miss, leaving the slots of later rows as they were. A failed search or
// look-up has its pending exception cleared before anything else is done with JNI.
bool isField(const Member& member) { return member.kind == MemberKind::Field || member.kind == MemberKind::StaticField; }

// Stores the identifier in the member's slot and answers whether it was found.
bool find(JNIEnv* env, jclass javaClass, const Member& member) {
  // The result is stored even when it is null, so a repeated look-up that fails wipes an
  // identifier found earlier. The slot matching the kind must be set, as the row builders in the
  // header do.
  switch (member.kind) {
    case MemberKind::Constructor:
    case MemberKind::Method:
      return (member.method->id = env->GetMethodID(javaClass, member.javaName, member.signature)) != nullptr;
    case MemberKind::StaticMethod:
      return (member.method->id = env->GetStaticMethodID(javaClass, member.javaName, member.signature)) != nullptr;
    case MemberKind::Field:
      return (member.field->id = env->GetFieldID(javaClass, member.javaName, member.signature)) != nullptr;
    case MemberKind::StaticField:
      return (member.field->id = env->GetStaticFieldID(javaClass, member.javaName, member.signature)) != nullptr;
  }
  return false;
}

}  // namespace

jclass JavaClass::get() const {
  if (!setUpDone_) setUp();
  return class_;
}

void JavaClass::setUp() const {
  // Set before the work, not after it: lookUp calls get() again, and with the flag still false
  // that would start the set-up over without end.
  setUpDone_ = true;
  JNIEnv* env = engine::JavaInterface::env();
  if (env == nullptr) {
    engine::Log::error("Exception loading JNI - {0}", "no Java virtual machine is running");
    return;
  }
  LocalReference found(env->FindClass(path_));
  if (!found) {
    const auto exception = takePendingException(env);
    // A missing class, or a zero answer with no exception at all, gets the plain line below; any
    // other error is logged with its own text.
    if (exception && exception->kind != JavaException::Kind::MissingClass) {
      engine::Log::error("Exception loading JNI - {0}", exception->text);
    } else {
      engine::Log::error("Failed to find {0} class", path_);
    }
    return;
  }
  // Kept for the whole run, like the class itself.
  class_ = static_cast<jclass>(env->NewGlobalRef(found.get()));
  if (found_ == FoundLines::Logged) engine::Log::info("Found {0} class", path_);
  // Must come after class_ is stored, because lookUp fetches the class through get() and gives up
  // on zero.
  if (!setUpMembers_.empty()) lookUp(setUpMembers_, ExceptionGuard::Catch);
}

void JavaClass::lookUp(std::span<const Member> order, ExceptionGuard guard) const {
  const jclass javaClass = get();
  if (javaClass == nullptr) return;
  JNIEnv* env = engine::JavaInterface::env();
  for (const Member& member : order) {
    if (!find(env, javaClass, member)) {
      // A missing member leaves NoSuchMethodError or NoSuchFieldError; other
      // errors (a class whose initialiser threw) are the guard's.
      const auto exception = takePendingException(env);
      if (guard == ExceptionGuard::Catch && exception && exception->kind != JavaException::Kind::MissingMember) {
        engine::Log::error("Exception loading JNI - {0}", exception->text);
      } else {
        engine::Log::error(isField(member) ? "Failed to find {0} field" : "Failed to find {0} method", member.javaName);
      }
      return;
    }
    if (found_ == FoundLines::Logged) {
      engine::Log::info(isField(member) ? "Found {0} field" : "Found {0} method", member.javaName);
    }
  }
}

}  // namespace jni_bridge
