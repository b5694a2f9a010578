// Formatting and the sinks of the engine's log.
#include "engine/log.h"

#include <cstdio>

namespace engine {

// Turns a text and its arguments into one line and hands finished lines to the registered sinks.
// The sink list is shared by the whole process, and its mutex stays locked while the sinks run, so
// a sink must not call Log from its own write. A capturing sink guards its lines with a second
// mutex, so they can be read while other threads log.
std::string formatText(std::string_view text, const std::vector<std::string>& arguments) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // One digit between braces counts: with the single argument "a", "{0}{1}" gives "a{1}", as
    // index 1 has no argument.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
        text[i + 1] <= '9') {
      const size_t index = static_cast<size_t>(text[i + 1] - '0');
      if (index < arguments.size()) {
        out += arguments[index];
        // The loop's ++i passes the third character. Inserted text is not scanned again, so braces
        // in an argument survive.
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

void StderrLogSink::write(LogLevel level, const std::string& text) {
  std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "[error] " : "", text.c_str());
}

void CapturingLogSink::write(LogLevel level, const std::string& text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, text});
  // Each write adds one line, so dropping one is enough to hold the limit.
  if (keep_ > 0 && lines_.size() > keep_) lines_.pop_front();
}

std::vector<CapturingLogSink::Line> CapturingLogSink::lines() const {
  std::lock_guard lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

std::vector<std::string> CapturingLogSink::texts(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const Line& line : lines_) {
    if (line.level == level) out.push_back(line.text);
  }
  return out;
}

bool CapturingLogSink::contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const Line& line : lines_) {
    // Whole lines are compared: "load" does not match "load failed".
    if (line.text == text) return true;
  }
  return false;
}

void CapturingLogSink::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

namespace {

struct SinkList {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks{std::make_shared<StderrLogSink>()};
};

// Never destroyed: threads that outlive the process's statics (the JVM's)
// may still write a line while it ends.
SinkList& sinkList() {
  static SinkList& list = *new SinkList;
  return list;
}

}  // namespace

void Log::write(LogLevel level, const std::string& text) {
  SinkList& list = sinkList();
  std::lock_guard lock(list.mutex);
  for (const auto& sink : list.sinks) sink->write(level, text);
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
  SinkList& list = sinkList();
  std::lock_guard lock(list.mutex);
  list.sinks.push_back(std::move(sink));
}

void Log::setSinks(std::vector<std::shared_ptr<LogSink>> sinks) {
  SinkList& list = sinkList();
  std::lock_guard lock(list.mutex);
  list.sinks = std::move(sinks);
}

std::shared_ptr<CapturingLogSink> Log::capture() {
  auto sink = std::make_shared<CapturingLogSink>();
  // The caller shares ownership, so the captured lines stay readable after a later setSinks drops
  // this sink.
  setSinks({sink});
  return sink;
}

}  // namespace engine
