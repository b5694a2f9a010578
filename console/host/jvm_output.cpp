// Line assembly and classification of the JVM's output.
#include "console/host/jvm_output.h"

#include <mutex>

#include "engine/log.h"

namespace console::host {

namespace {

struct OutputState {
  std::mutex mutex;
  std::string partial;
  std::vector<std::string> lines;
  std::vector<std::string> problems;
};

// Never destroyed: the JVM outlives the process's statics and may still
// print while it ends.
OutputState& state() {
  static OutputState& output = *new OutputState;
  return output;
}

// Called with the mutex held.
void endLine(OutputState& output) {
  std::string line = std::move(output.partial);
  output.partial.clear();
  const bool problem = JvmOutput::isJniProblem(line);
  if (problem) output.problems.push_back(line);
  output.lines.push_back(line);
  engine::Log::write(problem ? engine::LogLevel::Error : engine::LogLevel::Plain, line);
}

}  // namespace

int JvmOutput::print(FILE*, const char* format, va_list arguments) {
  va_list measuring;
  va_copy(measuring, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  if (length <= 0) return length;
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, arguments);
  text.resize(static_cast<size_t>(length));

  OutputState& output = state();
  std::lock_guard lock(output.mutex);
  for (char c : text) {
    if (c == '\n') {
      endLine(output);
    } else {
      output.partial.push_back(c);
    }
  }
  return length;
}

void JvmOutput::flush() {
  OutputState& output = state();
  std::lock_guard lock(output.mutex);
  if (!output.partial.empty()) endLine(output);
}

std::vector<std::string> JvmOutput::lines() {
  OutputState& output = state();
  std::lock_guard lock(output.mutex);
  return output.lines;
}

std::vector<std::string> JvmOutput::jniProblems() {
  OutputState& output = state();
  std::lock_guard lock(output.mutex);
  return output.problems;
}

bool JvmOutput::isJniProblem(const std::string& line) {
  // -Xcheck:jni reports "WARNING in native method: …", "WARNING: JNI local
  // refs: …" and "FATAL ERROR in native method: …".
  return line.rfind("WARNING", 0) == 0 || line.find("FATAL ERROR") != std::string::npos ||
         line.find("JNI local refs") != std::string::npos;
}

}  // namespace console::host
