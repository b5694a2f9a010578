// A log sink writing every line to a file, with the level shown as on stderr.
// A line that could not be written (a full disk) leaves it not good.
#pragma once

#include <fstream>
#include <mutex>
#include <string>

#include "engine/log.h"

namespace app {

class FileLogSink final : public engine::LogSink {
 public:
  explicit FileLogSink(const std::string& path) : out_(path) {}
  bool good() {
    std::lock_guard lock(mutex_);
    return out_.good();
  }
  void write(engine::LogLevel level, const std::string& text) override {
    std::lock_guard lock(mutex_);
    out_ << (level == engine::LogLevel::Error ? "[error] " : "") << text << '\n';
    out_.flush();
  }

 private:
  std::mutex mutex_;
  std::ofstream out_;
};

}  // namespace app
