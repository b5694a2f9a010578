// A JSON object of the Android runtime's org.json, held as a local reference
// for the length of the engine's current call into the system.
#pragma once

#include <jni.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/java/java_class.h"
#include "platform/java/java_reference.h"

namespace org::json {

class JSONArray;

class JSONObject {
 public:
  // A new empty object.
  JSONObject();
  // A new object parsed from JSON text; the handle stays zero when the text is no JSON object.
  explicit JSONObject(const std::string& buffer);
  // Wraps (and owns) a local reference.
  explicit JSONObject(jobject instance) : _instance(instance) {}

  bool has(const std::string& name) const;
  int getInt(const std::string& name) const;
  double getDouble(const std::string& name) const;
  std::optional<std::string> getString(const std::string& name) const;
  std::unique_ptr<JSONObject> getJSONObject(const std::string& name) const;
  std::unique_ptr<JSONArray> getJSONArray(const std::string& name) const;
  // Answers a new wrapper of the same Java object.
  std::unique_ptr<JSONObject> put(const std::string& name, const std::string& value);
  std::optional<std::string> toString() const;

  jobject GetInstance() const { return _instance.get(); }
  void Dispose() { _instance.dispose(); }

  static jni_bridge::JavaClass _jcJsonObject;
  static inline jni_bridge::MethodId _jmConstructor{"_jmConstructor"};
  static inline jni_bridge::MethodId _jmConstructor2{"_jmConstructor2"};
  static inline jni_bridge::MethodId _jmGetDouble{"_jmGetDouble"};
  static inline jni_bridge::MethodId _jmGetInt{"_jmGetInt"};
  static inline jni_bridge::MethodId _jmGetJsonArray{"_jmGetJsonArray"};
  static inline jni_bridge::MethodId _jmGetJsonObject{"_jmGetJsonObject"};
  static inline jni_bridge::MethodId _jmGetString{"_jmGetString"};
  static inline jni_bridge::MethodId _jmHas{"_jmHas"};
  static inline jni_bridge::MethodId _jmToString{"_jmToString"};
  static inline jni_bridge::MethodId _jmPut{"_jmPut"};

 private:
  static void JNIFind();

  jni_bridge::LocalReference _instance;
};

}  // namespace org::json
