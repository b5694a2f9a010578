// The tests' scratch folders: what an earlier process with the same id left
// there (its installed items, its catalogue's log) never reaches this one, a
// case's own folder goes with its owner, what a process writes in its folder
// stays for its later asks, and a process that ends normally leaves nothing
// behind.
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

TEST(TemporaryFolder, StartsWithoutWhatAnEarlierProcessLeftAndGoesWithItsOwner) {
  const std::string prefix = "kivo-temporary-folder-test-";
  const fs::path left = fs::temp_directory_path() / (prefix + std::to_string(::getpid()));
  fs::create_directories(left / "data");
  std::ofstream(left / "data" / "game-data.db") << "the earlier process's best score";
  {
    const kivo::testing::TemporaryFolder folder(prefix);
    EXPECT_EQ(folder.path(), left);
    ASSERT_TRUE(fs::is_directory(folder.path()));
    EXPECT_TRUE(fs::is_empty(folder.path()));
    fs::create_directories(folder.path() / "data");
    std::ofstream(folder.path() / "data" / "game-data.db") << "this case's best score";
  }
  EXPECT_FALSE(fs::exists(left));
}

TEST(ProcessFolder, AProcessThatEndsNormallyTakesItsFoldersAway) {
  // The child's folders carry its own id; this prefix tells them from any other's.
  const std::string prefix = "kivo-process-folder-exit-" + std::to_string(::getpid()) + "-";
  const auto leftBehind = [&] {
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
      if (entry.path().filename().string().starts_with(prefix)) return true;
    return false;
  };
  EXPECT_EXIT(
      {
        std::ofstream(kivo::testing::processFolder(prefix + "a-") / "content.db") << "an installed item";
        kivo::testing::processFolder(prefix + "b-");
        std::exit(leftBehind() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(leftBehind());
}

}  // namespace
