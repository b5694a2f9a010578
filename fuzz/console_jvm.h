// The console's JVM inside a fuzzing process: booted once, in the fuzzer's
// initialisation, under -Xcheck:jni with a console profile of its own; any
// JNI fault the check prints, or a Java exception left pending, ends the run.
#pragma once

#include <jni.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/host/jvm_host.h"
#include "console/host/jvm_output.h"

namespace kivo::fuzz {

inline void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// Boots the JVM with PROFILE (the console profile's JSON) and a data folder of
// this process; the fuzzer's main thread becomes the engine's.
inline JNIEnv* bootConsoleJvm(const std::string& profile) {
  const auto folder = std::filesystem::temp_directory_path() / ("kivo-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "profile.json") << profile;
  console::host::JvmSettings settings;
  settings.checkJni = true;
  settings.systemProperties = {"kivo.console.profile=" + (folder / "profile.json").string(),
                               "kivo.console.dataDir=" + (folder / "data").string()};
  require(console::host::JvmHost::boot(settings), "the JVM did not start");
  return console::host::JvmHost::env();
}

inline void requireCleanJni(JNIEnv* env) {
  require(!env->ExceptionCheck(), "a Java exception was left pending");
  console::host::JvmOutput::flush();
  for (const std::string& line : console::host::JvmOutput::jniProblems()) std::fprintf(stderr, "%s\n", line.c_str());
  require(console::host::JvmOutput::jniProblems().empty(), "the JNI check reported problems");
}

}  // namespace kivo::fuzz
