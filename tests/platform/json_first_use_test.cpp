// Each JSON accessor as the first call of its class in a process: the value
// comes from the other class (an array's element, an object's member), so the
// accessor itself must find its class and methods. ctest runs every case in a
// process of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "engine/log.h"
#include "platform/json_array.h"
#include "platform/json_object.h"
#include "tests/support/jvm_test.h"

namespace {

using org::json::JSONArray;
using org::json::JSONObject;

constexpr const char* Member = R"({"code":7,"name":"Zoë","ratio":0.25,"inner":{"a":1},"rows":[{"id":3},"x",12]})";

struct FirstUse {
  const char* name;
  // Runs the accessor and answers what it read, as JSON text or a plain value.
  std::function<std::string()> read;
  const char* expected;
};

std::ostream& operator<<(std::ostream& out, const FirstUse& use) { return out << use.name; }

// An object reached without JSONObject's own constructors.
std::unique_ptr<JSONObject> objectFromAnArray() {
  return JSONArray(std::string("[") + Member + "]").getJSONObject(0);
}
// An array reached without JSONArray's own constructors.
std::unique_ptr<JSONArray> arrayFromAnObject() { return JSONObject(Member).getJSONArray("rows"); }

std::string canonical(const std::optional<std::string>& text) {
  return text ? nlohmann::json::parse(*text).dump() : "none";
}

const FirstUse Uses[] = {
    {"ObjectHas", [] { return std::to_string(objectFromAnArray()->has("code")); }, "1"},
    {"ObjectGetInt", [] { return std::to_string(objectFromAnArray()->getInt("code")); }, "7"},
    {"ObjectGetDouble", [] { return std::to_string(objectFromAnArray()->getDouble("ratio")); }, "0.250000"},
    {"ObjectGetString", [] { return objectFromAnArray()->getString("name").value_or("none"); }, "Zoë"},
    {"ObjectGetJsonObject", [] { return canonical(objectFromAnArray()->getJSONObject("inner")->toString()); },
     R"({"a":1})"},
    {"ObjectGetJsonArray", [] { return std::to_string(objectFromAnArray()->getJSONArray("rows")->length()); }, "3"},
    {"ObjectPut",
     [] {
       auto object = objectFromAnArray();
       const bool put = object->put("name", "Ada") != nullptr;
       return std::to_string(put) + " " + object->getString("name").value_or("none");
     },
     "1 Ada"},
    {"ObjectToString", [] { return canonical(objectFromAnArray()->toString()); }, nullptr},
    {"ArrayLength", [] { return std::to_string(arrayFromAnObject()->length()); }, "3"},
    {"ArrayGetJsonObject", [] { return std::to_string(arrayFromAnObject()->getJSONObject(0)->getInt("id")); }, "3"},
    {"ArrayGetInt", [] { return std::to_string(arrayFromAnObject()->getInt(2)); }, "12"},
    {"ArrayGetString", [] { return arrayFromAnObject()->getString(1).value_or("none"); }, "x"},
    {"ArrayPutText",
     [] {
       auto array = arrayFromAnObject();
       const bool put = array->put(1, "y") == array.get();
       return std::to_string(put) + " " + array->getString(1).value_or("none");
     },
     "1 y"},
    {"ArrayPutObject",
     [] {
       JSONObject entry(R"({"id":4})");
       auto array = arrayFromAnObject();
       const bool put = array->put(0, &entry) == array.get();
       return std::to_string(put) + " " + canonical(array->toString());
     },
     R"(1 [{"id":4},"x",12])"},
    {"ArrayToString", [] { return canonical(arrayFromAnObject()->toString()); }, R"([{"id":3},"x",12])"},
};

class JsonFirstUse : public kivo::testing::JvmTest, public ::testing::WithParamInterface<FirstUse> {};

TEST_P(JsonFirstUse, AnswersAsLaterCallsDo) {
  auto log = engine::Log::capture();
  const FirstUse& use = GetParam();
  const std::string expected = use.expected != nullptr ? use.expected : nlohmann::json::parse(Member).dump();
  EXPECT_EQ(use.read(), expected);
  EXPECT_THAT(log->texts(engine::LogLevel::Error), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EachAccessor, JsonFirstUse, ::testing::ValuesIn(Uses),
                         [](const ::testing::TestParamInfo<FirstUse>& info) { return std::string(info.param.name); });

}  // namespace
