// A scratch folder under the system's temporary folder that lives exactly as
// long as its owner: a test case's fixture (so it goes when the case ends,
// pass or fail) or the process's own list of folders (process_folder.h).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace kivo::testing {

class TemporaryFolder {
 public:
  // The folder is PREFIX and the process id; a process of the same id that
  // was killed or crashed may have left it, so it starts empty.
  explicit TemporaryFolder(const std::string& prefix)
      : path_(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))), maker_(::getpid()) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  // A forked child that ends (a death test) leaves its parent's folder alone.
  ~TemporaryFolder() {
    if (::getpid() != maker_) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  pid_t maker_;
};

}  // namespace kivo::testing
