// The engine's log: two levels, fixed texts with "{0}" … "{9}" placeholders,
// and pluggable sinks (stderr for programs, a capturing sink for tests).
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Plain, Error };

// Replaces "{0}", "{1}", … by the arguments in order; other braces stay as they are.
std::string formatText(std::string_view text, const std::vector<std::string>& arguments);

template <class T>
std::string toLogText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_convertible_v<T, std::string_view>) {
    return std::string(std::string_view(value));
  } else {
    std::ostringstream out;
    out << value;
    return out.str();
  }
}

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(LogLevel level, const std::string& text) = 0;
};

// Writes "[error] text" or "text" lines to standard error.
class StderrLogSink final : public LogSink {
 public:
  void write(LogLevel level, const std::string& text) override;
};

// Keeps every line for tests that compare exact texts, or only the last
// `keep` lines (for showing the log's end on screen).
class CapturingLogSink final : public LogSink {
 public:
  explicit CapturingLogSink(size_t keep = 0) : keep_(keep) {}
  struct Line {
    LogLevel level;
    std::string text;
    bool operator==(const Line&) const = default;
  };
  void write(LogLevel level, const std::string& text) override;
  std::vector<Line> lines() const;
  std::vector<std::string> texts(LogLevel level) const;
  bool contains(std::string_view text) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::deque<Line> lines_;
  size_t keep_;  // 0: every line
};

class Log {
 public:
  template <class... Args>
  static void info(std::string_view text, const Args&... args) {
    write(LogLevel::Plain, formatText(text, {toLogText(args)...}));
  }
  template <class... Args>
  static void error(std::string_view text, const Args&... args) {
    write(LogLevel::Error, formatText(text, {toLogText(args)...}));
  }
  static void write(LogLevel level, const std::string& text);

  // Sinks are shared so a test can keep reading the one it added. The stderr
  // sink is present until the first call of setSinks.
  static void addSink(std::shared_ptr<LogSink> sink);
  static void setSinks(std::vector<std::shared_ptr<LogSink>> sinks);
  // Replaces all sinks by one capturing sink and returns it.
  static std::shared_ptr<CapturingLogSink> capture();
};

}  // namespace engine
