// kivo-player as a careless or hostile user runs it: output paths that must
// not be replaced, inputs that never end, a full disk, a wrong native library,
// and signals in the middle of a run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "engine/texture.h"
#include "tests/app/player_run.h"
#include "tests/support/spawn_program.h"

namespace {

namespace fs = std::filesystem;
using app_test::readJson;
using app_test::readText;
using app_test::runPlayer;
using app_test::workFolder;
using app_test::writeText;

TEST(HostileRun, OutputsThatMustNotBeReplacedAreRefusedBeforeTheRun) {
  const auto folder = workFolder();
  writeText(folder / "target.txt", "precious");
  writeText(folder / "script.txt", "0s attach 0\n");
  fs::create_symlink(folder / "target.txt", folder / "link.json");
  fs::create_directory(folder / "out");
  const std::string script = (folder / "script.txt").string();
  // Scripts whose own screenshots and dumps would replace the script, the log or nothing writable.
  const std::string self = (folder / "self.txt").string();
  const std::string log = (folder / "run.log").string();
  writeText(self, "0s attach 0\n1f screenshot " + self + "\n");
  writeText(folder / "to-log.txt", "1f dump-state " + log + "\n");
  writeText(folder / "nowhere.txt", "1f screenshot " + (folder / "none" / "s.png").string() + "\n");
  const std::vector<std::pair<std::string, std::string>> cases{
      {"--dump-state " + (folder / "link.json").string(),
       "cannot write the state dump to '" + (folder / "link.json").string() + "': it is a symbolic link"},
      {"--dump-state " + (folder / "out").string(),
       "cannot write the state dump to '" + (folder / "out").string() + "': it is a folder"},
      {"--screenshot /dev/null", "cannot write the screenshot to '/dev/null': it is not a regular file"},
      {"--screenshot " + (folder / "none" / "s.png").string(), "it is in no existing folder"},
      {"--script " + script + " --log " + script, "'" + script + "' is both the script and the log file"},
      {"--script " + script + " --dump-state " + script, "is both the script and the state dump"},
      {"--script " + self, "'" + self + "' is both the script and a screenshot of the script"},
      {"--script " + (folder / "to-log.txt").string() + " --log " + log,
       "'" + log + "' is both the log file and a state dump of the script"},
      {"--script " + (folder / "nowhere.txt").string(),
       "cannot write a screenshot of the script to '" + (folder / "none" / "s.png").string() +
           "': it is in no existing folder"},
  };
  for (const auto& [arguments, message] : cases) {
    // No frame limit: only the check before the run can end these at once.
    const auto run = runPlayer("--headless --autopilot --missions 50 " + arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments;
    EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Ran "), std::string::npos) << run.output;
  }
  EXPECT_EQ(readText(folder / "target.txt"), "precious");
  EXPECT_TRUE(fs::is_symlink(folder / "link.json"));
  EXPECT_EQ(readText(folder / "script.txt"), "0s attach 0\n");
  EXPECT_EQ(readText(self), "0s attach 0\n1f screenshot " + self + "\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"link.json", "nowhere.txt", "out", "script.txt", "self.txt",
                                             "target.txt", "to-log.txt"}));
}

TEST(HostileRun, ScriptsThatNeverEndOrAreNoFilesAreRefused) {
  const auto folder = workFolder();
  const std::vector<std::pair<std::string, std::string>> cases{
      {"/dev/zero", "cannot read the script '/dev/zero': is larger than 16 MiB"},
      {folder.string(), "cannot read the script '" + folder.string() + "': is a folder"},
  };
  for (const auto& [script, message] : cases) {
    const auto run = runPlayer("--headless --script " + script);
    EXPECT_EQ(run.exitCode, 2) << script;
    EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
  }
}

TEST(HostileRun, ALogThatCannotBeWrittenFailsTheRun) {
  const auto run = runPlayer("--headless --frames 2 --log /dev/full");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("the log file '/dev/full' could not be written"), std::string::npos) << run.output;
}

TEST(HostileRun, AWrongNativeLibraryFailsBeforeTheRun) {
  const auto folder = workFolder();
  writeText(folder / "not-a-library.so", "just text\n");
  for (const fs::path& library : {folder / "missing.so", folder / "not-a-library.so"}) {
    const auto run = runPlayer("--headless --frames 600", "KIVO_NDK_LIBRARY=" + library.string());
    EXPECT_EQ(run.exitCode, 1) << library;
    EXPECT_NE(run.output.find("cannot load the native input library " + library.string()), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Ran "), std::string::npos) << run.output;
  }
}

TEST(HostileRun, ACopyOfTheNativeLibraryElsewhereLosesNoConsoleInput) {
  const auto folder = workFolder();
  fs::copy_file(fs::path(KIVO_PLAYER_PATH).parent_path().parent_path() / "lib" / "lib-kivo-ndk.so",
                folder / "copy.so");
  writeText(folder / "leave-title.txt", "0s attach 0\n3s press 0 P\n");
  const auto run = runPlayer("--headless --frames 400 --script " + (folder / "leave-title.txt").string() +
                                 " --dump-state " + (folder / "dump.json").string(),
                             "KIVO_NDK_LIBRARY=" + (folder / "copy.so").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(readJson(folder / "dump.json")["scene"]["name"], "Game");
}

// A run in the background whose printed text goes to a file.
struct BackgroundRun {
  pid_t pid = -1;
  fs::path output;
};

BackgroundRun startPlayer(const std::vector<std::string>& arguments, const fs::path& output) {
  const std::string dataDir = (app_test::testDataHomeFolder() / "kivo-console").string();
  std::vector<std::string> words{KIVO_PLAYER_PATH, app_test::CheckJni, "--data-dir", dataDir};
  words.insert(words.end(), arguments.begin(), arguments.end());
  const pid_t pid = kivo::testing::spawnProgram(std::move(words), [&](posix_spawn_file_actions_t& actions) {
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  });
  return BackgroundRun{pid, output};
}

// Waits until the log shows the line, or the run has ended.
bool logShows(const BackgroundRun& run, const fs::path& log, const std::string& line) {
  while (readText(log).find(line) == std::string::npos) {
    if (waitpid(run.pid, nullptr, WNOHANG) != 0) return false;
    usleep(20000);
  }
  return true;
}

// In the C locale (no LANG, as under cron or a service), or one that is not
// installed, the JVM would read the names it is given as ASCII: a profile or
// data folder named in UTF-8 must still be found.
TEST(HostileRun, FilesNamedInUtf8AreFoundInTheCLocale) {
  const auto folder = workFolder() / "é";
  fs::create_directory(folder);
  writeText(folder / "profilé.json", R"({"hardwareName": "Kivo"})");
  writeText(folder / "plugin.txt", "0s await-log \"KIVO Plugin Initialized.\"\n100f quit\n");
  for (const std::string environment : {"LC_ALL=C", "LANG=xx_YY.UTF-8 LC_ALL="}) {
    const auto data = folder / ("données " + std::to_string(environment.size()));
    const auto run = runPlayer("--headless --frames 20000 --console-profile " + (folder / "profilé.json").string() +
                                   " --data-dir '" + data.string() + "' --script " + (folder / "plugin.txt").string(),
                               environment);
    ASSERT_EQ(run.exitCode, 0) << environment << "\n" << run.output;
    // The title's best-score board opened the game's store there.
    EXPECT_TRUE(fs::exists(data / "games" / "tv.kivo.aircombat" / "game-data.db")) << environment;
  }
}

TEST(HostileRun, SignalsEndTheRunCleanlyWithEverythingWritten) {
  struct Case {
    int signal;
    bool window;  // a screenshot needs the offscreen window, whose library has its own signal handling
    int exitCode;
  };
  for (const Case& c : {Case{SIGTERM, true, 143}, Case{SIGINT, false, 130}, Case{SIGTERM, false, 143}}) {
    SCOPED_TRACE(c.signal);
    const auto folder = workFolder();
    std::vector<std::string> arguments{"--headless", "--autopilot",  "--missions", "3",
                                       "--log",      (folder / "run.log").string(), "--dump-state",
                                       (folder / "dump.json").string()};
    if (c.window) arguments.insert(arguments.end(), {"--screenshot", (folder / "shot.png").string()});
    const BackgroundRun run = startPlayer(arguments, folder / "output.txt");
    ASSERT_GT(run.pid, 0);
    ASSERT_TRUE(logShows(run, folder / "run.log", "Loaded scene 'Game'")) << readText(folder / "output.txt");
    kill(run.pid, c.signal);
    int status = 0;
    ASSERT_EQ(waitpid(run.pid, &status, 0), run.pid);
    const std::string output = readText(folder / "output.txt");
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << output;
    EXPECT_NE(output.find(c.signal == SIGINT ? "stopped by SIGINT" : "stopped by SIGTERM"), std::string::npos)
        << output;
    EXPECT_NE(output.find("Ran "), std::string::npos) << output;
    EXPECT_EQ(readJson(folder / "dump.json")["scene"]["name"], "Game");
    EXPECT_NE(readText(folder / "run.log").find("Loaded scene 'Game'"), std::string::npos);
    if (c.window) {
      std::ifstream in(folder / "shot.png", std::ios::binary);
      const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      engine::Texture2D picture(1, 1);
      EXPECT_TRUE(picture.loadImage(png));
    }
  }
}

}  // namespace
