// The checks and the JNI calls behind every wrapper operation.
#include "platform/java/java_call.h"

#include "engine/java_interface.h"
#include "engine/log.h"
#include "platform/java/java_exception.h"

namespace jni_bridge {

namespace {

// Each factory gathers a target, its references and its identifier into a JavaCall and checks them
// in order; the first zero one is logged and leaves ready_ false, so the templates in the header
// call nothing. A ready call converts its arguments and goes through invokeWith, which picks the
// JNI function from the target and the answer type. Any exception is taken off the thread and
// logged before the answer is used. References are borrowed, so the class and the object must stay
// alive until the call is over.
bool checked(const void* reference, const char* field) {
  if (reference != nullptr) return true;
  engine::Log::error("{0} is not initialized", field);
  return false;
}

}  // namespace

// ready_ starts true and the factories narrow it. The identifier is copied here, so a look-up that
// runs later does not reach a call already built. A JNIEnv belongs to one thread, so the call has
// to be made on the thread that built it.
JavaCall::JavaCall(Target target, jclass javaClass, jobject instance, const char* member, jmethodID method,
                   jfieldID field)
    : env_(engine::JavaInterface::env()),
      target_(target),
      class_(javaClass),
      instance_(instance),
      member_(member),
      method_(method),
      field_(field),
      ready_(true) {}

JavaCall JavaCall::onClass(const JavaClass& javaClass, const MethodId& method) {
  // The class first: its static set-up may be what looks the identifiers up.
  const jclass found = javaClass.get();
  JavaCall call(Target::StaticMethod, found, nullptr, method.field, method.id, nullptr);
  // The && stops at the first zero reference, so a refused call logs one line: with both class and
  // method zero, only the class is named.
  call.ready_ = call.ready_ && checked(call.class_, javaClass.field()) && checked(method.id, method.field);
  return call;
}

JavaCall JavaCall::onClass(const JavaClass& javaClass, const FieldId& field) {
  // The class first: its static set-up may be what looks the identifiers up.
  const jclass found = javaClass.get();
  JavaCall call(Target::StaticField, found, nullptr, field.field, nullptr, field.id);
  call.ready_ = call.ready_ && checked(call.class_, javaClass.field()) && checked(field.id, field.field);
  return call;
}

JavaCall JavaCall::onInstance(jobject instance, const MethodId& method) {
  // The class stays zero because JNI needs only the object and the identifier here; the object's
  // own override of the method is what runs.
  JavaCall call(Target::Method, nullptr, instance, method.field, method.id, nullptr);
  call.ready_ = call.ready_ && checked(instance, "_instance") && checked(method.id, method.field);
  return call;
}

JavaCall JavaCall::onInstance(jobject instance, const FieldId& field) {
  JavaCall call(Target::Field, nullptr, instance, field.field, nullptr, field.id);
  call.ready_ = call.ready_ && checked(instance, "_instance") && checked(field.id, field.field);
  return call;
}

JavaCall JavaCall::onInstanceOf(const JavaClass& javaClass, jobject instance, const MethodId& method) {
  // The class first: its static set-up may be what looks the identifiers up.
  const jclass found = javaClass.get();
  // The class is stored only to be checked: invokeWith calls a Target::Method through the instance
  // and never reads class_.
  JavaCall call(Target::Method, found, instance, method.field, method.id, nullptr);
  call.ready_ = call.ready_ && checked(call.class_, javaClass.field()) && checked(instance, "_instance") &&
                checked(method.id, method.field);
  return call;
}

JavaCall JavaCall::onConstructor(const JavaClass& javaClass, const MethodId& constructor) {
  // The class first: its static set-up may be what looks the identifiers up.
  const jclass found = javaClass.get();
  // The instance is still zero at this point. allocateAndConstruct sets it once the object is
  // allocated, while create lets NewObjectA make the object.
  JavaCall call(Target::Constructor, found, nullptr, constructor.field, constructor.id, nullptr);
  call.ready_ = call.ready_ && checked(call.class_, javaClass.field()) && checked(constructor.id, constructor.field);
  return call;
}

// Fills only the member of result that fits the type, so the caller must read it back as that same
// type; for Void it stays as the caller zeroed it. Answers false when Java threw.
bool JavaCall::invokeWith(JavaType type, const jvalue* arguments, jvalue& result) {
  JNIEnv* env = env_;
  switch (target_) {
    case Target::StaticMethod:
      switch (type) {
        case JavaType::Void: env->CallStaticVoidMethodA(class_, method_, arguments); break;
        case JavaType::Boolean: result.z = env->CallStaticBooleanMethodA(class_, method_, arguments); break;
        case JavaType::Int: result.i = env->CallStaticIntMethodA(class_, method_, arguments); break;
        case JavaType::Float: result.f = env->CallStaticFloatMethodA(class_, method_, arguments); break;
        case JavaType::Double: result.d = env->CallStaticDoubleMethodA(class_, method_, arguments); break;
        case JavaType::Object: result.l = env->CallStaticObjectMethodA(class_, method_, arguments); break;
      }
      break;
    case Target::Method:
      switch (type) {
        case JavaType::Void: env->CallVoidMethodA(instance_, method_, arguments); break;
        case JavaType::Boolean: result.z = env->CallBooleanMethodA(instance_, method_, arguments); break;
        case JavaType::Int: result.i = env->CallIntMethodA(instance_, method_, arguments); break;
        case JavaType::Float: result.f = env->CallFloatMethodA(instance_, method_, arguments); break;
        case JavaType::Double: result.d = env->CallDoubleMethodA(instance_, method_, arguments); break;
        case JavaType::Object: result.l = env->CallObjectMethodA(instance_, method_, arguments); break;
      }
      break;
    // Both field targets ignore type and arguments and fetch an object reference, so a field call
    // has to be answered as an object type.
    case Target::StaticField:
      result.l = env->GetStaticObjectField(class_, field_);
      break;
    case Target::Field:
      result.l = env->GetObjectField(instance_, field_);
      break;
    case Target::Constructor:
      // Object comes from create, which allocates and constructs in one step. Void comes from
      // allocateAndConstruct, whose object already exists in instance_; the nonvirtual call then
      // runs exactly this class's constructor on it.
      if (type == JavaType::Object) {
        result.l = env->NewObjectA(class_, method_, arguments);
      } else {
        env->CallNonvirtualVoidMethodA(instance_, class_, method_, arguments);
      }
      break;
  }
  // This has to follow the call directly: invoke goes on to copy byte arrays back, and JNI forbids
  // such calls while an exception is pending.
  if (tookException()) {
    // An object answered together with an exception is not the call's answer.
    if (type == JavaType::Object && result.l != nullptr) env->DeleteLocalRef(result.l);
    return false;
  }
  return true;
}

// The log line names the wrapper's identifier field, not the Java method. The text after it is
// empty when the exception could not be described.
bool JavaCall::tookException() {
  const auto exception = takePendingException(env_);
  if (!exception) return false;
  engine::Log::error("Exception calling {0} - {1}", member_, exception->text);
  return true;
}

// Answers false so that invoke can return it directly. A string or array that could not be made
// may leave an exception pending, which is cleared and logged here; with none pending, nothing is
// logged.
bool JavaCall::argumentFailed() {
  tookException();
  return false;
}

LocalReference JavaCall::allocate(const char* allocationFailure) {
  LocalReference object(env_->AllocObject(class_));
  if (!object) {
    // The exception is cleared so that later JNI calls are allowed, but its text is dropped: the
    // log gets only the caller's message.
    takePendingException(env_);
    engine::Log::error(allocationFailure);
  }
  return object;
}

// Without nullAnswerLogs a null answer is silent and the caller just gets its failure value.
void JavaCall::logNullAnswer() const {
  if (nullText_ != nullptr) engine::Log::error(nullText_);
}

// The result carries javaName as its field name, so that pointer must outlive it. On failure the
// identifier stays zero, and a JavaCall built from it is refused by its own check.
MethodId findStaticMethod(const JavaClass& javaClass, const char* javaName, const char* signature) {
  MethodId found{javaName};
  const jclass javaClassReference = javaClass.get();
  if (javaClassReference == nullptr) {
    engine::Log::error("{0} is not initialized", javaClass.field());
    return found;
  }
  JNIEnv* env = engine::JavaInterface::env();
  found.id = env->GetStaticMethodID(javaClassReference, javaName, signature);
  if (found.id == nullptr) {
    takePendingException(env);
    engine::Log::error("Failed to find {0} method", javaName);
  }
  return found;
}

}  // namespace jni_bridge
