// Output files are replaced whole, and only when what is there is a regular
// file or nothing: links, devices and folders stay as they were.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/output_file.h"
#include "tests/app/player_run.h"

namespace {

namespace fs = std::filesystem;
using app_test::readText;
using app_test::workFolder;

// Calls the output file functions directly on files, links, folders and pipes made in a work
// folder, then looks at what is left on disk. An empty string from replaceFile means success, and
// other text is the reason for refusing. The tests therefore check both the answer and the folder:
// the contents, the kind of each entry and any stray names.
void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// Names in the folder other than the ones given: leftovers of a write.
std::vector<std::string> leftovers(const fs::path& folder, const std::set<std::string>& expected) {
  std::vector<std::string> names;
  // Looks at the folder's own entries and does not go into subfolders.
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!expected.contains(name)) names.push_back(name);
  }
  return names;
}

TEST(ReplaceFile, WritesNewFilesAndReplacesRegularOnes) {
  const auto folder = workFolder();
  EXPECT_EQ(app::replaceFile((folder / "new.json").string(), "first"), "");
  EXPECT_EQ(readText(folder / "new.json"), "first");
  EXPECT_EQ(app::replaceFile((folder / "new.json").string(), "second"), "");
  EXPECT_EQ(readText(folder / "new.json"), "second");
  // Two writes must leave the one file, with no temporary file beside it.
  EXPECT_EQ(leftovers(folder, {"new.json"}), std::vector<std::string>{});
}

TEST(ReplaceFile, RefusesWhatIsNotARegularFileAndLeavesItAsItWas) {
  const auto folder = workFolder();
  write(folder / "target.txt", "precious");
  // The link leads to a regular file, so a refusal here is due to the link itself and not to its
  // target.
  fs::create_symlink(folder / "target.txt", folder / "link.json");
  fs::create_directory(folder / "folder.json");
  // A pipe is neither link, folder nor regular file. Opening one for writing normally blocks until
  // a reader comes, so it has to be refused before it is opened.
  ASSERT_EQ(mkfifo((folder / "pipe.json").c_str(), 0600), 0);
  const std::vector<std::pair<std::string, std::string>> cases{
      {"link.json", "is a symbolic link"},
      {"folder.json", "is a folder"},
      {"pipe.json", "is not a regular file"},
      {"missing/out.json", "is in no existing folder"},
  };
  for (const auto& [name, reason] : cases) {
    // The check made in advance and the write itself must give the same reason.
    EXPECT_EQ(app::outputPathProblem((folder / name).string()), reason) << name;
    EXPECT_EQ(app::replaceFile((folder / name).string(), "overwritten"), reason) << name;
  }
  EXPECT_TRUE(fs::is_symlink(folder / "link.json"));
  // Unchanged text here shows that nothing was written through the link.
  EXPECT_EQ(readText(folder / "target.txt"), "precious");
  EXPECT_TRUE(fs::is_directory(folder / "folder.json"));
  EXPECT_TRUE(fs::is_fifo(folder / "pipe.json"));
  EXPECT_EQ(leftovers(folder, {"target.txt", "link.json", "folder.json", "pipe.json"}), std::vector<std::string>{});
}

TEST(ReplaceFile, ALinkPlantedAtTheTemporaryNameIsNotWrittenThrough) {
  const auto folder = workFolder();
  write(folder / "target.txt", "precious");
  const std::string path = (folder / "dump.json").string();
  fs::create_symlink(folder / "target.txt", path + ".partial");
  // Covers the numbered form of the temporary name too: in process 4321 it is
  // "dump.json.partial-4321-0". getpid() matches because replaceFile runs in this same process.
  fs::create_symlink(folder / "target.txt", path + ".partial-" + std::to_string(getpid()) + "-0");
  // The links must not make the write fail either; the dump still has to arrive under its own
  // name.
  EXPECT_EQ(app::replaceFile(path, "dump"), "");
  EXPECT_EQ(readText(path), "dump");
  EXPECT_EQ(readText(folder / "target.txt"), "precious");
}

TEST(SameFile, NamesOfOneFileWhetherItExistsOrNot) {
  const auto folder = workFolder();
  write(folder / "a.txt", "");
  fs::create_symlink(folder / "a.txt", folder / "b.txt");
  // Different names, but the link resolves to the other file.
  EXPECT_TRUE(app::sameFile((folder / "a.txt").string(), (folder / "b.txt").string()));
  // Neither path exists, so there is no file to compare and the "." has to be resolved from the
  // names.
  EXPECT_TRUE(app::sameFile((folder / "new.txt").string(), (folder / "." / "new.txt").string()));
  EXPECT_FALSE(app::sameFile((folder / "a.txt").string(), (folder / "new.txt").string()));
}

}  // namespace
