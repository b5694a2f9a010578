// The scratch folders of one test process, by prefix: made empty at the first
// ask, kept for the later asks of the process and removed when it ends
// normally. For a folder the console's JVM is told of at its one boot, or a
// benchmark's; a case that needs its own holds a TemporaryFolder.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "tests/support/temporary_folder.h"

namespace kivo::testing {

inline std::filesystem::path processFolder(const std::string& prefix) {
  static std::mutex mutex;
  // By process too: a forked child asking makes a folder of its own.
  static std::map<std::pair<std::string, pid_t>, std::unique_ptr<TemporaryFolder>> folders;
  std::lock_guard lock(mutex);
  auto& folder = folders[{prefix, ::getpid()}];
  if (!folder) {
    folder = std::make_unique<TemporaryFolder>(prefix);
  } else {
    std::filesystem::create_directories(folder->path());
  }
  return folder->path();
}

}  // namespace kivo::testing
