// Values crossing into Java and back: arguments made into JNI values (Java
// strings and byte arrays as local references that die after the call), and
// Java answers made into the system's values.
#pragma once

#include <jni.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/java/java_reference.h"

namespace jni_bridge {

// The JNI type a call answers with.
enum class JavaType { Void, Boolean, Int, Float, Double, Object };

using Bytes = std::vector<uint8_t>;

// Each argument becomes one JNI value; a reference made for it goes into
// keep. False when Java could not make it (an exception is then pending).
bool toJava(JNIEnv* env, std::string_view text, jvalue& value, LocalReference& keep);
inline bool toJava(JNIEnv* env, const std::string& text, jvalue& value, LocalReference& keep) {
  return toJava(env, std::string_view(text), value, keep);
}
inline bool toJava(JNIEnv* env, const char* text, jvalue& value, LocalReference& keep) {
  return toJava(env, std::string_view(text), value, keep);
}
bool toJava(JNIEnv* env, std::span<const uint8_t> bytes, jvalue& value, LocalReference& keep);
inline bool toJava(JNIEnv* env, const Bytes& bytes, jvalue& value, LocalReference& keep) {
  return toJava(env, std::span<const uint8_t>(bytes), value, keep);
}
inline bool toJava(JNIEnv*, jobject object, jvalue& value, LocalReference&) {
  value.l = object;
  return true;
}
inline bool toJava(JNIEnv*, int number, jvalue& value, LocalReference&) {
  value.i = number;
  return true;
}
inline bool toJava(JNIEnv*, float number, jvalue& value, LocalReference&) {
  value.f = number;
  return true;
}
inline bool toJava(JNIEnv*, bool flag, jvalue& value, LocalReference&) {
  value.z = flag ? JNI_TRUE : JNI_FALSE;
  return true;
}

// A byte array that Java fills: the bytes go in as a copy, and the whole
// Java array comes back into them after the call.
struct BytesToFill {
  std::vector<uint8_t>& bytes;
};
bool toJava(JNIEnv* env, const BytesToFill& bytes, jvalue& value, LocalReference& keep);

// After the call, arguments that Java writes into are copied back.
template <class T>
void afterCall(JNIEnv*, const T&, const LocalReference&) {}
void afterCall(JNIEnv* env, const BytesToFill& bytes, const LocalReference& made);

// A new Java byte array holding a copy of the bytes (a local reference).
LocalReference newByteArray(JNIEnv* env, std::span<const uint8_t> bytes);
// Copies a Java byte array's bytes.
Bytes readByteArray(JNIEnv* env, jbyteArray array);

// How a Java answer becomes the system's value. Object answers arrive as a
// non-null local reference that the conversion owns.
template <class T>
struct Answer;

template <>
struct Answer<bool> {
  static constexpr JavaType type = JavaType::Boolean;
  static bool from(JNIEnv*, const jvalue& value) { return value.z == JNI_TRUE; }
};
template <>
struct Answer<int> {
  static constexpr JavaType type = JavaType::Int;
  static int from(JNIEnv*, const jvalue& value) { return value.i; }
};
template <>
struct Answer<float> {
  static constexpr JavaType type = JavaType::Float;
  static float from(JNIEnv*, const jvalue& value) { return value.f; }
};
template <>
struct Answer<double> {
  static constexpr JavaType type = JavaType::Double;
  static double from(JNIEnv*, const jvalue& value) { return value.d; }
};
// The text of a Java string; its local reference is deleted at once.
template <>
struct Answer<std::optional<std::string>> {
  static constexpr JavaType type = JavaType::Object;
  static std::optional<std::string> from(JNIEnv* env, LocalReference answer);
};
// The answer's own local reference (JSON values, holders).
template <>
struct Answer<LocalReference> {
  static constexpr JavaType type = JavaType::Object;
  static LocalReference from(JNIEnv*, LocalReference answer) { return answer; }
};
// A new global reference; the answer's local one is deleted at once.
template <>
struct Answer<GlobalReference> {
  static constexpr JavaType type = JavaType::Object;
  static GlobalReference from(JNIEnv*, LocalReference answer) { return promote(std::move(answer)); }
};
// A copy of a Java byte array.
template <>
struct Answer<std::optional<Bytes>> {
  static constexpr JavaType type = JavaType::Object;
  static std::optional<Bytes> from(JNIEnv* env, LocalReference answer);
};
// A Java array of objects: each element promoted to a global reference, in order.
template <>
struct Answer<std::optional<std::vector<GlobalReference>>> {
  static constexpr JavaType type = JavaType::Object;
  static std::optional<std::vector<GlobalReference>> from(JNIEnv* env, LocalReference answer);
};
// A Java array of strings: the texts in order (a null element reads empty).
template <>
struct Answer<std::optional<std::vector<std::string>>> {
  static constexpr JavaType type = JavaType::Object;
  static std::optional<std::vector<std::string>> from(JNIEnv* env, LocalReference answer);
};

}  // namespace jni_bridge
