// Tests that run Java: the process's JVM booted under -Xcheck:jni (fixture
// jars first on the class path when a test needs a class or method missing),
// and a test fails on any JNI problem the JVM printed while it ran.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/host/jvm_host.h"
#include "console/host/jvm_output.h"

namespace kivo::testing {

// The path of a jar made by kivo_fixture_jar.
inline std::string fixtureJar(const std::string& name) { return std::string(KIVO_FIXTURE_JAR_DIR) + "/" + name + ".jar"; }

class JvmTest : public ::testing::Test {
 protected:
  // Jars placed before the console's own; the JVM boots once per process.
  virtual std::vector<std::string> leadingJars() const { return {}; }
  virtual std::vector<std::string> systemProperties() const { return {}; }

  void SetUp() override {
    console::host::JvmSettings settings;
    settings.leadingClassPath = leadingJars();
    settings.checkJni = true;
    settings.systemProperties = systemProperties();
    ASSERT_TRUE(console::host::JvmHost::boot(settings));
    env = console::host::JvmHost::env();
  }

  void TearDown() override {
    console::host::JvmOutput::flush();
    EXPECT_THAT(console::host::JvmOutput::jniProblems(), ::testing::IsEmpty()) << "the JNI check reported problems";
  }

  JNIEnv* env = nullptr;
};

}  // namespace kivo::testing
