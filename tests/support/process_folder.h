// The scratch folder of one test process: a fixture's prefix and the process
// id, emptied the first time the process asks for it. Ids come round again,
// and a folder that an earlier process left behind (one killed or crashed
// before its tear-down) would otherwise hand its data to this one.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <set>
#include <string>

namespace kivo::testing {

// The folder, made if missing; later asks of the same process keep what it holds.
inline std::filesystem::path processFolder(const std::string& prefix) {
  static std::mutex mutex;
  static std::set<std::filesystem::path> emptied;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
  std::lock_guard lock(mutex);
  if (emptied.insert(folder).second) std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace kivo::testing
