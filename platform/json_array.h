// A JSON array of the Android runtime's org.json, held as a local reference
// for the length of the engine's current call into the system.
#pragma once

#include <jni.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/java/java_class.h"
#include "platform/java/java_reference.h"

namespace org::json {

class JSONObject;

class JSONArray {
 public:
  // A new empty array.
  JSONArray();
  // A new array parsed from JSON text; the handle stays zero when the text is no JSON array.
  explicit JSONArray(const std::string& buffer);
  // Wraps (and owns) a local reference.
  explicit JSONArray(jobject instance) : _instance(instance) {}

  int length() const;
  std::unique_ptr<JSONObject> getJSONObject(int index) const;
  int getInt(int index) const;
  std::optional<std::string> getString(int index) const;
  // Both forms answer this array, or null when nothing was put.
  JSONArray* put(int index, const std::string& value);
  JSONArray* put(int index, const JSONObject* jsonObject);
  std::optional<std::string> toString() const;

  jobject GetInstance() const { return _instance.get(); }
  void Dispose() { _instance.dispose(); }

  static jni_bridge::JavaClass _jcJsonArray;
  static inline jni_bridge::MethodId _jmConstructor{"_jmConstructor"};
  static inline jni_bridge::MethodId _jmConstructor2{"_jmConstructor2"};
  static inline jni_bridge::MethodId _jmGetJsonObject{"_jmGetJsonObject"};
  static inline jni_bridge::MethodId _jmGetInt{"_jmGetInt"};
  static inline jni_bridge::MethodId _jmGetString{"_jmGetString"};
  static inline jni_bridge::MethodId _jmLength{"_jmLength"};
  static inline jni_bridge::MethodId _jmPut{"_jmPut"};
  static inline jni_bridge::MethodId _jmToString{"_jmToString"};

 private:
  static void JNIFind();

  jni_bridge::LocalReference _instance;
};

}  // namespace org::json
