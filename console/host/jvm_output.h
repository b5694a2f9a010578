// What the Java virtual machine prints: assembled into lines, written to the
// engine's log, and the lines that report a JNI fault (the -Xcheck:jni
// warnings, fatal errors) kept for tests and the check run.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace console::host {

class JvmOutput {
 public:
  // The JVM's "vfprintf" start option; any thread.
  static int print(FILE* stream, const char* format, va_list arguments);
  // Ends a line left open (the JVM's "abort" and "exit" hooks, shutdown).
  static void flush();

  static std::vector<std::string> lines();
  static std::vector<std::string> jniProblems();
  // Whether a line of the JVM's output reports a JNI fault.
  static bool isJniProblem(const std::string& line);
};

}  // namespace console::host
