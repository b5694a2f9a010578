// Conversions of arguments and answers.
#include "platform/java/java_values.h"

#include "engine/java_text.h"

namespace jni_bridge {

// Arguments become JNI values here, and object answers become C++ values. A Java object made for
// an argument is owned by keep while value.l only borrows it, so keep must live until the call is
// over; false means the object could not be made, and JavaCall then skips the call.
// JavaCall::answer turns null away before any conversion of an answer, so those below read the
// reference without checking it.
bool toJava(JNIEnv* env, std::string_view text, jvalue& value, LocalReference& keep) {
  keep = LocalReference(engine::newJavaString(env, text));
  value.l = keep.get();
  return static_cast<bool>(keep);
}

bool toJava(JNIEnv* env, std::span<const uint8_t> bytes, jvalue& value, LocalReference& keep) {
  keep = newByteArray(env, bytes);
  value.l = keep.get();
  return static_cast<bool>(keep);
}

bool toJava(JNIEnv* env, const BytesToFill& bytes, jvalue& value, LocalReference& keep) {
  // The explicit span of const bytes selects the overload above, so Java receives the buffer's
  // present contents in a new array.
  return toJava(env, std::span<const uint8_t>(bytes.bytes), value, keep);
}

// JavaCall::invoke runs this even when Java threw, so whatever Java wrote before the exception
// still reaches the buffer. The array was made with the buffer's size, so the whole range fits.
void afterCall(JNIEnv* env, const BytesToFill& bytes, const LocalReference& made) {
  if (!made || bytes.bytes.empty()) return;
  env->GetByteArrayRegion(static_cast<jbyteArray>(made.get()), 0, static_cast<jsize>(bytes.bytes.size()),
                          reinterpret_cast<jbyte*>(bytes.bytes.data()));
}

// Empty input gives an array of length 0, not a null one. A zero reference means the allocation
// failed, and its exception is left for the caller to clear.
LocalReference newByteArray(JNIEnv* env, std::span<const uint8_t> bytes) {
  LocalReference array(env->NewByteArray(static_cast<jsize>(bytes.size())));
  if (array && !bytes.empty()) {
    env->SetByteArrayRegion(static_cast<jbyteArray>(array.get()), 0, static_cast<jsize>(bytes.size()),
                            reinterpret_cast<const jbyte*>(bytes.data()));
  }
  return array;
}

// The array must not be null; one of length 0 gives empty bytes without a copy.
Bytes readByteArray(JNIEnv* env, jbyteArray array) {
  Bytes bytes(static_cast<size_t>(env->GetArrayLength(array)));
  if (!bytes.empty()) {
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<jbyte*>(bytes.data()));
  }
  return bytes;
}

std::optional<std::string> Answer<std::optional<std::string>>::from(JNIEnv* env, LocalReference answer) {
  return engine::readJavaString(env, static_cast<jstring>(answer.get()));
}

std::optional<Bytes> Answer<std::optional<Bytes>>::from(JNIEnv* env, LocalReference answer) {
  return readByteArray(env, static_cast<jbyteArray>(answer.get()));
}

std::optional<std::vector<GlobalReference>> Answer<std::optional<std::vector<GlobalReference>>>::from(
    JNIEnv* env, LocalReference answer) {
  const auto array = static_cast<jobjectArray>(answer.get());
  std::vector<GlobalReference> elements;
  const jsize length = env->GetArrayLength(array);
  elements.reserve(static_cast<size_t>(length));
  for (jsize i = 0; i < length; ++i) {
    // promote deletes each local reference at once, so a long array does not fill the local
    // reference table. A null element becomes an empty GlobalReference, which keeps the positions.
    elements.push_back(promote(LocalReference(env->GetObjectArrayElement(array, i))));
  }
  return elements;
}

std::optional<std::vector<std::string>> Answer<std::optional<std::vector<std::string>>>::from(JNIEnv* env,
                                                                                             LocalReference answer) {
  const auto array = static_cast<jobjectArray>(answer.get());
  std::vector<std::string> texts;
  const jsize length = env->GetArrayLength(array);
  texts.reserve(static_cast<size_t>(length));
  for (jsize i = 0; i < length; ++i) {
    LocalReference element(env->GetObjectArrayElement(array, i));
    // A null element becomes an empty string so that positions match the Java array: "a", null,
    // "b" gives "a", "", "b".
    texts.push_back(element ? engine::readJavaString(env, static_cast<jstring>(element.get())) : std::string());
  }
  return texts;
}

}  // namespace jni_bridge
