// The test consoles' scratch folder: what an earlier process with the same id
// left there (its installed items, its catalogue's log) never reaches this
// process's console, and what this process writes stays for its later asks.
#include "tests/support/process_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(ProcessFolder, WhatAnEarlierProcessOfTheSameIdLeftIsGoneAtTheFirstAskOnly) {
  const std::string prefix = "kivo-process-folder-test-";
  const fs::path left = fs::temp_directory_path() / (prefix + std::to_string(::getpid()));
  fs::create_directories(left / "data");
  std::ofstream(left / "data" / "content.db") << "the earlier process's installed item";
  std::ofstream(left / "seeded-community.db-wal") << "the earlier process's catalogue changes";

  const fs::path folder = kivo::testing::processFolder(prefix);
  EXPECT_EQ(folder, left);
  ASSERT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_empty(folder));

  std::ofstream(folder / "profile.json") << "{}";
  EXPECT_EQ(kivo::testing::processFolder(prefix), folder);
  EXPECT_TRUE(fs::exists(folder / "profile.json"));
  fs::remove_all(folder);
}

}  // namespace
