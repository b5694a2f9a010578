// The JSON array's table and operations.
#include "platform/json_array.h"

#include "engine/log.h"
#include "platform/java/java_call.h"
#include "platform/json_object.h"

namespace org::json {

using jni_bridge::JavaCall;
using jni_bridge::LocalReference;

// Carries array operations over JNI to a Java org.json.JSONArray held in _instance. Each
// constructor and operation here starts with JNIFind, because the JavaCall built next reads the
// static class and method IDs that the look-up fills. Arguments after the first one of answer go
// to Java; the first is the value handed back when Java gives no answer. Object elements come back
// as local references, whose ownership moves into new JSONObject wrappers.
jni_bridge::JavaClass JSONArray::_jcJsonArray{"_jcJsonArray", "org/json/JSONArray"};

namespace {

using jni_bridge::constructor;
using jni_bridge::method;
using A = JSONArray;

// Overloads are told apart by signature alone. The put entry takes an Object, so one method ID
// serves both C++ forms of put: a Java string and a JSONObject both fit.
constexpr jni_bridge::Member LookUpOrder[] = {
    constructor(A::_jmConstructor, "()V"),
    constructor(A::_jmConstructor2, "(Ljava/lang/String;)V"),
    method(A::_jmGetJsonObject, "getJSONObject", "(I)Lorg/json/JSONObject;"),
    method(A::_jmGetInt, "getInt", "(I)I"),
    method(A::_jmGetString, "getString", "(I)Ljava/lang/String;"),
    method(A::_jmLength, "length", "()I"),
    method(A::_jmPut, "put", "(ILjava/lang/Object;)Lorg/json/JSONArray;"),
    method(A::_jmToString, "toString", "()Ljava/lang/String;"),
};

}  // namespace

void JSONArray::JNIFind() { _jcJsonArray.lookUp(LookUpOrder, jni_bridge::ExceptionGuard::Catch); }

JSONArray::JSONArray() {
  JNIFind();
  _instance = JavaCall::onConstructor(_jcJsonArray, _jmConstructor).allocateAndConstruct("Failed to allocate JSONArray");
}

JSONArray::JSONArray(const std::string& buffer) {
  JNIFind();
  // Java's constructor does the parsing, so text such as {"a":1}, an object and not an array,
  // leaves _instance empty.
  _instance =
      JavaCall::onConstructor(_jcJsonArray, _jmConstructor2).allocateAndConstruct("Failed to allocate JSONArray", buffer);
}

int JSONArray::length() const {
  JNIFind();
  // 0 means either an empty array or a call without an answer.
  return JavaCall::onInstanceOf(_jcJsonArray, GetInstance(), _jmLength).answer(0);
}

std::unique_ptr<JSONObject> JSONArray::getJSONObject(int index) const {
  JNIFind();
  LocalReference element = JavaCall::onInstanceOf(_jcJsonArray, GetInstance(), _jmGetJsonObject)
                               .nullAnswerLogs("Failed to get JSONObject")
                               .answer<LocalReference>({}, index);
  if (!element) return nullptr;
  // release gives the reference to the wrapper; with get, element and the wrapper would both
  // delete it.
  return std::make_unique<JSONObject>(element.release());
}

int JSONArray::getInt(int index) const {
  JNIFind();
  return JavaCall::onInstanceOf(_jcJsonArray, GetInstance(), _jmGetInt).answer(0, index);
}

std::optional<std::string> JSONArray::getString(int index) const {
  JNIFind();
  return JavaCall::onInstanceOf(_jcJsonArray, GetInstance(), _jmGetString)
      .nullAnswerLogs("Failed to get String")
      .answer<std::optional<std::string>>(std::nullopt, index);
}

JSONArray* JSONArray::put(int index, const std::string& value) {
  // Java pads with nulls when index lies past the end: a put at 2 into an empty array makes its
  // length 3.
  JNIFind();
  // Java answers this same array; its extra reference is dropped at once.
  const LocalReference answer =
      JavaCall::onInstanceOf(_jcJsonArray, GetInstance(), _jmPut).answer<LocalReference>({}, index, value);
  return answer ? this : nullptr;
}

JSONArray* JSONArray::put(int index, const JSONObject* jsonObject) {
  JNIFind();
  // Built before the argument checks, so an unusable call returns null without logging anything
  // about jsonObject.
  auto call = JavaCall::onInstanceOf(_jcJsonArray, GetInstance(), _jmPut);
  if (!call) return nullptr;
  if (jsonObject == nullptr) {
    engine::Log::error("jsonObject is null");
    return nullptr;
  }
  // A JSONObject whose text did not parse has no Java object; unchecked, Java would be handed null
  // as the value.
  if (jsonObject->GetInstance() == nullptr) {
    engine::Log::error("jsonObject instance is not initialized");
    return nullptr;
  }
  // The array stores the object itself, not a copy, so later puts through jsonObject show up in
  // this array too.
  const LocalReference answer = call.answer<LocalReference>({}, index, jsonObject->GetInstance());
  return answer ? this : nullptr;
}

std::optional<std::string> JSONArray::toString() const {
  JNIFind();
  return JavaCall::onInstanceOf(_jcJsonArray, GetInstance(), _jmToString)
      .nullAnswerLogs("Failed to get String")
      .answer<std::optional<std::string>>(std::nullopt);
}

}  // namespace org::json
