// The scratch folder of one test process: a fixture's prefix and the process
// id, emptied the first time the process asks for it and removed when the
// process ends normally. Ids come round again, and a folder that an earlier
// process left behind (one killed or crashed) would otherwise hand its data
// to this one.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace kivo::testing {

// The folders asked for, by the process that asked; each test case is a process
// of its own, so without this every case would leave one behind. A forked child
// that exits (a death test) inherits the list but leaves its parent's alone.
struct ProcessFolders {
  std::mutex mutex;
  std::map<std::filesystem::path, pid_t> made;
  ~ProcessFolders() {
    for (const auto& [folder, maker] : made) {
      if (maker != ::getpid()) continue;
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  }
};

// The folder, made if missing; later asks of the same process keep what it holds.
inline std::filesystem::path processFolder(const std::string& prefix) {
  static ProcessFolders folders;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
  std::lock_guard lock(folders.mutex);
  if (folders.made.emplace(folder, ::getpid()).second) std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace kivo::testing
