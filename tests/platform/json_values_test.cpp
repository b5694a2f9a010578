// The JSON values through Android's own org.json: the start-up array, reading
// a message payload, bad text, refused puts, disposal, the classes broken, and
// no JVM at all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "console/host/jvm_references.h"
#include "engine/log.h"
#include "platform/json_array.h"
#include "platform/json_object.h"
#include "tests/support/jvm_test.h"

namespace {

using kivo::testing::fixtureJar;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using org::json::JSONArray;
using org::json::JSONObject;

using JsonValues = kivo::testing::JvmTest;

// The objects go in one at a time at rising indexes, and each entry wrapper ends with its loop
// turn, so the array has to keep the Java object by itself until it is printed.
TEST_F(JsonValues, TheStartUpArrayPrintsItsObjectsInOrder) {
  auto log = engine::Log::capture();
  JSONArray array;
  // The second value mixes a two-byte letter, a character beyond 16 bits and double quotes, so it
  // checks both the string conversion on the way into Java and the JSON escaping on the way out.
  const std::pair<std::string, std::string> entries[] = {{"developerId", "3f0c…-uuid"}, {"note", "Zoë 🎮 \"quoted\""}};
  for (int i = 0; i < 2; ++i) {
    JSONObject entry;
    ASSERT_NE(entry.put("key", entries[i].first), nullptr);
    ASSERT_NE(entry.put("value", entries[i].second), nullptr);
    // A successful put answers the very array it was called on, so the addresses are compared; a
    // refused one answers null.
    EXPECT_EQ(array.put(i, &entry), &array);
  }
  const auto text = array.toString();
  ASSERT_TRUE(text.has_value());
  // Both sides are parsed before they are compared, so member order inside an object and the style
  // of escaping do not matter. The order of the array's elements still does.
  const auto printed = nlohmann::json::parse(*text);
  EXPECT_EQ(printed, nlohmann::json::parse(R"([{"key":"developerId","value":"3f0c…-uuid"},)"
                                           R"({"key":"note","value":"Zoë 🎮 \"quoted\""}])"));
  EXPECT_THAT(log->texts(engine::LogLevel::Error), IsEmpty());
}

TEST_F(JsonValues, PayloadsAreReadMemberByMember) {
  auto log = engine::Log::capture();
  JSONObject payload(R"({"code":7,"name":"Zoë 🎮","inner":{"ratio":0.25},"rows":[{"id":3},"x",12]})");
  // Text that fails to parse leaves the instance null, so the test stops here and does not report
  // each read below as a failure of its own.
  ASSERT_NE(payload.GetInstance(), nullptr);
  EXPECT_TRUE(payload.has("code"));
  // Asking for an absent member is an ordinary question: it answers false, and the empty log at
  // the end shows that it is not reported as an error.
  EXPECT_FALSE(payload.has("reason"));
  EXPECT_EQ(payload.getInt("code"), 7);
  EXPECT_EQ(payload.getString("name"), "Zoë 🎮");
  auto inner = payload.getJSONObject("inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_DOUBLE_EQ(inner->getDouble("ratio"), 0.25);
  auto rows = payload.getJSONArray("rows");
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->length(), 3);
  auto first = rows->getJSONObject(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getInt("id"), 3);
  // The answer is an optional, so this comparison fails for an empty one as well as for the wrong
  // text.
  EXPECT_EQ(rows->getString(1), "x");
  EXPECT_EQ(rows->getInt(2), 12);
  EXPECT_EQ(JSONArray("[4, 5]").getInt(1), 5);
  EXPECT_FALSE(JSONObject("{}").has("code"));
  EXPECT_THAT(log->texts(engine::LogLevel::Error), IsEmpty());
}

TEST_F(JsonValues, BadTextAndMissingMembersAnswerFailureValuesAndTheNextCallWorks) {
  auto log = engine::Log::capture();
  JSONObject notJson("this is not JSON");
  EXPECT_EQ(notJson.GetInstance(), nullptr) << "no half-made object is kept";
  // With a null instance the accessor answers its failure value and logs one line, which is the
  // second entry expected below.
  EXPECT_FALSE(notJson.has("code"));
  JSONArray notAnArray(R"({"a":1})");
  EXPECT_EQ(notAnArray.GetInstance(), nullptr);
  EXPECT_EQ(notAnArray.length(), 0);

  JSONObject payload(R"({"code":"seven"})");
  // The member exists but "seven" is no number, so Java throws and the wrapper answers 0. An
  // absent member gives the same 0, so callers that must tell the two from a real 0 have to ask
  // has first or look at the log.
  EXPECT_EQ(payload.getInt("code"), 0);
  EXPECT_EQ(payload.getInt("absent"), 0);
  EXPECT_EQ(payload.getDouble("absent"), 0.0);
  EXPECT_EQ(payload.getJSONObject("absent"), nullptr);
  EXPECT_EQ(JSONArray(R"(["x"])").getInt(0), 0);
  // JNI does not allow ordinary calls while a Java exception is pending, so a correct read
  // straight after four failed ones on the same object shows that each failure was cleared.
  EXPECT_EQ(payload.getString("code"), "seven") << "the exceptions were cleared";

  // Builds the matcher for one logged exception. For "_jmGetInt" it wants a line starting
  // "Exception calling _jmGetInt - org.json.JSONException"; the rest of Java's message is left
  // open.
  const auto json = [](const char* call) { return StartsWith(std::string("Exception calling ") + call + " - org.json.JSONException"); };
  // Nine lines in call order: a constructor failure and a refused accessor for each of the two bad
  // texts, then the five failed reads. Making the payload and reading its "code" as text add
  // nothing.
  EXPECT_THAT(log->texts(engine::LogLevel::Error),
              ElementsAre(json("_jmConstructor2"), "_instance is not initialized", json("_jmConstructor2"),
                          "_instance is not initialized", AllOf(json("_jmGetInt"), HasSubstr("seven")),
                          AllOf(json("_jmGetInt"), HasSubstr("absent")), AllOf(json("_jmGetDouble"), HasSubstr("absent")),
                          AllOf(json("_jmGetJsonObject"), HasSubstr("absent")), json("_jmGetInt")));
}

TEST_F(JsonValues, RefusedPutsLeaveTheArrayUnchanged) {
  auto log = engine::Log::capture();
  JSONArray array;
  // This constructor logs the first of the three errors, which is why the two refused puts are
  // looked up at indexes 1 and 2.
  JSONObject failed("[not an object]");
  EXPECT_EQ(array.put(0, nullptr), nullptr);
  EXPECT_EQ(array.put(0, &failed), nullptr);
  EXPECT_EQ(array.toString(), "[]");
  const auto errors = log->texts(engine::LogLevel::Error);
  // The size is asserted before the indexing below, so a missing line ends the test instead of
  // reading past the end.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[1], "jsonObject is null");
  EXPECT_EQ(errors[2], "jsonObject instance is not initialized");
}

TEST_F(JsonValues, DisposeDeletesTheLocalReferenceOnce) {
  JSONObject().Dispose();  // the class's set-up keeps its global reference for the run
  console::host::JvmReferenceCounts before, held, after;
  ASSERT_TRUE(console::host::countJvmReferences(before));
  JSONObject object;
  ASSERT_TRUE(console::host::countJvmReferences(held));
  // A live wrapper holds exactly one local reference more than before it was made.
  EXPECT_EQ(held.locals, before.locals + 1);
  object.Dispose();
  // The second call has to find the instance already cleared, because deleting the same local
  // reference twice is an error in JNI.
  object.Dispose();
  EXPECT_EQ(object.GetInstance(), nullptr);
  ASSERT_TRUE(console::host::countJvmReferences(after));
  // The counts are compared as a whole, so a reference of another counted kind left behind would
  // fail here too.
  EXPECT_EQ(after, before);
}

// A plain TEST, so the fixture that brings up a JVM is not involved. Each class logs the loading
// failure at its first use and then one line per refused call: the constructor and has for the
// object, the constructor and length for the array. GetInstance logs nothing.
TEST(JsonWithoutAJvm, EachClassSaysSoOnceAndEveryCallAnswersItsFailureValue) {
  auto log = engine::Log::capture();
  JSONObject object(R"({"a":1})");
  EXPECT_EQ(object.GetInstance(), nullptr);
  EXPECT_FALSE(object.has("a"));
  EXPECT_EQ(JSONArray("[1]").length(), 0);
  EXPECT_THAT(log->texts(engine::LogLevel::Error),
              ElementsAre("Exception loading JNI - no Java virtual machine is running", "_jcJsonObject is not initialized",
                          "_jcJsonObject is not initialized", "Exception loading JNI - no Java virtual machine is running",
                          "_jcJsonArray is not initialized", "_jcJsonArray is not initialized"));
}

class BrokenJsonClasses : public kivo::testing::JvmTest {
 protected:
  // With this jar the look-up of JSONArray fails and the initialiser of JSONObject throws; the two
  // tests below take one case each.
  std::vector<std::string> leadingJars() const override { return {fixtureJar("fixture-broken-classes")}; }
};

TEST_F(BrokenJsonClasses, EveryOperationOfAMissingClassAnswersItsFailureValue) {
  auto log = engine::Log::capture();
  JSONArray array;
  EXPECT_EQ(array.GetInstance(), nullptr);
  EXPECT_EQ(array.length(), 0);
  EXPECT_EQ(array.put(0, "x"), nullptr);
  // The failure value is an empty optional, which callers can tell from the "[]" of an array that
  // is really empty.
  EXPECT_EQ(array.toString(), std::nullopt);
  // The class look-up is reported once, then one line follows for each of the constructor, length,
  // put and toString.
  EXPECT_THAT(log->texts(engine::LogLevel::Error),
              ElementsAre("Failed to find org/json/JSONArray class", "_jcJsonArray is not initialized",
                          "_jcJsonArray is not initialized", "_jcJsonArray is not initialized",
                          "_jcJsonArray is not initialized"));
}

TEST_F(BrokenJsonClasses, AClassWhoseInitialiserThrowsIsCaughtAtSetUp) {
  auto log = engine::Log::capture();
  JSONObject object(R"({"a":1})");
  // The failed set-up is not tried again here: a second attempt would log another loading error
  // and break the count of three below.
  EXPECT_FALSE(object.has("a"));
  const auto errors = log->texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 3u);
  // Just the start of the line is fixed, since the text after the exception's name is Java's own.
  EXPECT_THAT(errors[0], AllOf(StartsWith("Exception loading JNI - java.lang.ExceptionInInitializerError")));
  EXPECT_EQ(errors[1], "_jcJsonObject is not initialized");
  EXPECT_EQ(errors[2], "_jcJsonObject is not initialized");
}

}  // namespace
