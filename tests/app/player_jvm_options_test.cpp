// kivo-player's JVM runs with the console's JVM options, and the class-data
// archive it maps was dumped with the same heap: what the options set, as
// the JDK's own launcher prints it, the player's JVM prints too.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/app/player_run.h"

namespace {

using app_test::runCommand;
using app_test::runPlayer;
using app_test::workFolder;

// The flags on the line -XX:+PrintCommandLineFlags prints.
std::set<std::string> printedFlags(const std::string& output) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("-XX:", 0) != 0) continue;
    std::istringstream words(line);
    std::set<std::string> flags;
    for (std::string word; words >> word;) flags.insert(word);
    return flags;
  }
  return {};
}

std::set<std::string> launcherFlags(const std::string& options) {
  const auto run = runCommand(std::string(KIVO_JAVA) + " " + options + " -XX:+PrintCommandLineFlags -version");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return printedFlags(run.output);
}

// The first capture of PATTERN in TEXT, or "" when it is not there.
std::string found(const std::string& text, const std::string& pattern) {
  std::smatch match;
  return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : std::string();
}

TEST(PlayerJvmOptions, ThePlayersJvmAndItsArchiveHaveTheConsoleOptions) {
  const auto folder = workFolder();
  // What the options change against the JDK's own choices on this machine.
  const std::set<std::string> bare = launcherFlags("");
  std::set<std::string> set;
  for (const std::string& flag : launcherFlags(KIVO_CONSOLE_JVM_OPTIONS)) {
    if (!bare.contains(flag)) set.insert(flag);
  }
  ASSERT_FALSE(set.empty()) << "the options change nothing the launcher prints";

  const auto run = runPlayer("--headless --frames 1 --data-dir " + (folder / "data").string(),
                             "JAVA_TOOL_OPTIONS='-XX:+PrintCommandLineFlags -Xlog:cds=info'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::set<std::string> player = printedFlags(run.output);
  for (const std::string& flag : set) EXPECT_TRUE(player.contains(flag)) << flag << "\n" << run.output;

  const std::string dumped = found(run.output, "archive was created with max heap size = (\\w+)");
  ASSERT_FALSE(dumped.empty()) << "the player's JVM mapped no class-data archive\n" << run.output;
  EXPECT_EQ(dumped, found(run.output, "current max heap size = (\\w+)"));
}

}  // namespace
