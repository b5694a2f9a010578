// The console's JVM options reach the JVM the host boots: its own list of
// input arguments, read through the management API, holds every one.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/jvm_test.h"

namespace {

// Asks the running JVM for its input arguments through JNI calls on the Java management classes
// and checks that each option in KIVO_CONSOLE_JVM_OPTIONS is among them. The fixture copies the
// arguments into C++ strings inside one JNI local frame, which pop ends on each way out after the
// push. The test then splits the option string at whitespace and searches for each piece, so
// further arguments and a different order don't matter.
class JvmOptionsTest : public kivo::testing::JvmTest {
 protected:
  // The JVM's input arguments, or nothing with the test failed.
  std::vector<std::string> inputArguments() {
    std::vector<std::string> arguments;
    // The frame holds five references through the loop plus one string at a time. A failed push
    // leaves no frame of ours, so this return must not go through pop.
    if (env->PushLocalFrame(16) != JNI_OK) {
      ADD_FAILURE() << "no room for a local frame";
      return arguments;
    }
    // Few JNI calls are allowed with an exception pending, so this runs before the next lookup or
    // call uses a result. ADD_FAILURE stands in for ASSERT, which can't return from a function
    // with a value.
    const auto failed = [this](const char* what) {
      if (!env->ExceptionCheck()) return false;
      env->ExceptionDescribe();
      env->ExceptionClear();
      ADD_FAILURE() << what;
      return true;
    };
    jclass factory = env->FindClass("java/lang/management/ManagementFactory");
    if (failed("no ManagementFactory")) return pop(arguments);
    jmethodID runtimeBean =
        env->GetStaticMethodID(factory, "getRuntimeMXBean", "()Ljava/lang/management/RuntimeMXBean;");
    if (failed("no getRuntimeMXBean")) return pop(arguments);
    jobject bean = env->CallStaticObjectMethod(factory, runtimeBean);
    if (failed("getRuntimeMXBean threw")) return pop(arguments);
    jclass beanClass = env->FindClass("java/lang/management/RuntimeMXBean");
    if (failed("no RuntimeMXBean")) return pop(arguments);
    jmethodID inputArguments = env->GetMethodID(beanClass, "getInputArguments", "()Ljava/util/List;");
    if (failed("no getInputArguments")) return pop(arguments);
    jobject list = env->CallObjectMethod(bean, inputArguments);
    if (failed("getInputArguments threw")) return pop(arguments);
    jclass listClass = env->FindClass("java/util/List");
    if (failed("no List")) return pop(arguments);
    jmethodID size = env->GetMethodID(listClass, "size", "()I");
    jmethodID get = env->GetMethodID(listClass, "get", "(I)Ljava/lang/Object;");
    if (failed("no List.size or List.get")) return pop(arguments);
    const jint count = env->CallIntMethod(list, size);
    if (failed("List.size threw")) return pop(arguments);
    for (jint i = 0; i < count; ++i) {
      auto text = static_cast<jstring>(env->CallObjectMethod(list, get, i));
      if (failed("List.get threw")) return pop(arguments);
      const char* chars = env->GetStringUTFChars(text, nullptr);
      if (chars == nullptr) {
        failed("no room for the argument's text");
        return pop(arguments);
      }
      arguments.emplace_back(chars);
      env->ReleaseStringUTFChars(text, chars);
      // Without this, the frame would gain one reference per argument.
      env->DeleteLocalRef(text);
    }
    return pop(arguments);
  }

 private:
  std::vector<std::string>& pop(std::vector<std::string>& arguments) {
    env->PopLocalFrame(nullptr);
    return arguments;
  }
};

TEST_F(JvmOptionsTest, TheBootedJvmHasEveryConsoleOption) {
  const std::vector<std::string> arguments = inputArguments();
  std::istringstream options(KIVO_CONSOLE_JVM_OPTIONS);
  int checked = 0;
  for (std::string option; options >> option; ++checked) {
    EXPECT_NE(std::find(arguments.begin(), arguments.end(), option), arguments.end()) << option;
  }
  // An empty list would skip the loop and pass with nothing compared.
  EXPECT_GT(checked, 0) << "the option list is empty";
}

}  // namespace
