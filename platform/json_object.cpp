// The JSON object's table and operations.
#include "platform/json_object.h"

#include "platform/java/java_call.h"
#include "platform/json_array.h"

namespace org::json {

using jni_bridge::JavaCall;
using jni_bridge::LocalReference;

// Carries name-based reads and writes over JNI to a Java org.json.JSONObject held in _instance.
// Each constructor and operation here runs JNIFind first, since the JavaCall that follows needs
// the static class and method IDs it fills. Scalars and texts are converted to C++ values, while
// nested objects and arrays pass through wrapped, which turns a local reference into an owning
// wrapper or null.
jni_bridge::JavaClass JSONObject::_jcJsonObject{"_jcJsonObject", "org/json/JSONObject"};

namespace {

using jni_bridge::constructor;
using jni_bridge::method;
using O = JSONObject;

// put is bound in its Object form, the one that accepts the Java string made from a C++ text.
constexpr jni_bridge::Member LookUpOrder[] = {
    constructor(O::_jmConstructor, "()V"),
    constructor(O::_jmConstructor2, "(Ljava/lang/String;)V"),
    method(O::_jmGetDouble, "getDouble", "(Ljava/lang/String;)D"),
    method(O::_jmGetInt, "getInt", "(Ljava/lang/String;)I"),
    method(O::_jmGetJsonArray, "getJSONArray", "(Ljava/lang/String;)Lorg/json/JSONArray;"),
    method(O::_jmGetJsonObject, "getJSONObject", "(Ljava/lang/String;)Lorg/json/JSONObject;"),
    method(O::_jmGetString, "getString", "(Ljava/lang/String;)Ljava/lang/String;"),
    method(O::_jmHas, "has", "(Ljava/lang/String;)Z"),
    method(O::_jmToString, "toString", "()Ljava/lang/String;"),
    method(O::_jmPut, "put", "(Ljava/lang/String;Ljava/lang/Object;)Lorg/json/JSONObject;"),
};

// Shared last step of the calls that answer a Java object. An empty reference becomes null, so
// callers never get a wrapper around nothing from here.
template <class Wrapper>
std::unique_ptr<Wrapper> wrapped(LocalReference answer) {
  if (!answer) return nullptr;
  // Ownership moves to the wrapper; without release the reference would be deleted twice.
  return std::make_unique<Wrapper>(answer.release());
}

}  // namespace

void JSONObject::JNIFind() { _jcJsonObject.lookUp(LookUpOrder, jni_bridge::ExceptionGuard::Catch); }

JSONObject::JSONObject() {
  JNIFind();
  _instance = JavaCall::onConstructor(_jcJsonObject, _jmConstructor).allocateAndConstruct("Failed to allocate JSONObject");
}

JSONObject::JSONObject(const std::string& buffer) {
  JNIFind();
  _instance =
      JavaCall::onConstructor(_jcJsonObject, _jmConstructor2).allocateAndConstruct("Failed to allocate JSONObject", buffer);
}

bool JSONObject::has(const std::string& name) const {
  JNIFind();
  // Java also answers true for a name mapped to JSON null, so true does not promise a usable
  // value.
  return JavaCall::onInstanceOf(_jcJsonObject, GetInstance(), _jmHas).answer(false, name);
}

int JSONObject::getInt(const std::string& name) const {
  JNIFind();
  // A stored 0 and a missing name both read as 0; has tells them apart.
  return JavaCall::onInstanceOf(_jcJsonObject, GetInstance(), _jmGetInt).answer(0, name);
}

double JSONObject::getDouble(const std::string& name) const {
  JNIFind();
  // The fallback must stay 0.0: its type selects Answer<double>, matching the D in the signature,
  // where a plain 0 would select the int conversion.
  return JavaCall::onInstanceOf(_jcJsonObject, GetInstance(), _jmGetDouble).answer(0.0, name);
}

std::optional<std::string> JSONObject::getString(const std::string& name) const {
  JNIFind();
  // Java converts other types to text, so a stored number 5 reads as "5".
  return JavaCall::onInstanceOf(_jcJsonObject, GetInstance(), _jmGetString)
      .nullAnswerLogs("Failed to get String")
      .answer<std::optional<std::string>>(std::nullopt, name);
}

std::unique_ptr<JSONObject> JSONObject::getJSONObject(const std::string& name) const {
  JNIFind();
  // The result refers to the child inside this object, not a copy, so a put through it changes
  // this object as well.
  return wrapped<JSONObject>(JavaCall::onInstanceOf(_jcJsonObject, GetInstance(), _jmGetJsonObject)
                                 .nullAnswerLogs("Failed to get JSONObject")
                                 .answer<LocalReference>({}, name));
}

std::unique_ptr<JSONArray> JSONObject::getJSONArray(const std::string& name) const {
  JNIFind();
  return wrapped<JSONArray>(JavaCall::onInstanceOf(_jcJsonObject, GetInstance(), _jmGetJsonArray)
                                .nullAnswerLogs("Failed to get JSONArray")
                                .answer<LocalReference>({}, name));
}

std::unique_ptr<JSONObject> JSONObject::put(const std::string& name, const std::string& value) {
  JNIFind();
  // The value is stored as text and replaces an earlier one under the same name: put("n", "5")
  // serialises as {"n":"5"}, and getInt("n") then reads 5. The returned wrapper owns a second
  // reference, so dropping it leaves this one usable.
  return wrapped<JSONObject>(JavaCall::onInstanceOf(_jcJsonObject, GetInstance(), _jmPut)
                                 .nullAnswerLogs("Put returned null object")
                                 .answer<LocalReference>({}, name, value));
}

std::optional<std::string> JSONObject::toString() const {
  JNIFind();
  return JavaCall::onInstanceOf(_jcJsonObject, GetInstance(), _jmToString)
      .nullAnswerLogs("Failed to get string")
      .answer<std::optional<std::string>>(std::nullopt);
}

}  // namespace org::json
