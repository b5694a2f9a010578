// The console's game-data store across processes: every write a console
// acknowledged is there after its process is killed with SIGKILL in the
// middle of a stream of writes, and no value is torn.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/system_call.h"
#include "platform/kivo_engine_plugin.h"
#include "tests/support/jvm_test.h"

namespace {

using console::host::JvmHost;
using tv::kivo::sdk::KivoEnginePlugin;

// The store as the game reaches it: the plugin facade's game-data calls,
// each inside a call of the engine into the system.
void put(const std::string& key, const std::string& value) {
  engine::SystemCall call;
  KivoEnginePlugin::putGameData(key, value);
}

std::optional<std::string> get(const std::string& key) {
  engine::SystemCall call;
  return KivoEnginePlugin::getGameData(key);
}

std::string dataDirectory() {
  static const std::string folder =
      (std::filesystem::temp_directory_path() / ("kivo-game-data-" + std::to_string(::getpid()))).string();
  return folder;
}

console::host::JvmSettings consoleSettings() {
  console::host::JvmSettings settings;
  settings.checkJni = true;
  settings.systemProperties = {"kivo.console.dataDir=" + dataDirectory(), "kivo.app.id=tv.kivo.test"};
  return settings;
}

// A console that writes key-I = "value I" and then counter = I for I = 0, 1,
// … and acknowledges each I on FD once both writes have returned. Never returns.
[[noreturn]] void writeUntilKilled(int fd) {
  if (!JvmHost::boot(consoleSettings())) _exit(3);
  for (int i = 0;; ++i) {
    put("key-" + std::to_string(i), "value " + std::to_string(i));
    put("counter", std::to_string(i));
    if (write(fd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(5);
  }
}

TEST(GameDataStore, EveryAcknowledgedWriteSurvivesAKillInTheMiddleOfAStream) {
  std::filesystem::remove_all(dataDirectory());
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t console = fork();
  ASSERT_GE(console, 0);
  if (console == 0) {
    close(pipeEnds[0]);
    writeUntilKilled(pipeEnds[1]);
  }
  close(pipeEnds[1]);
  int acknowledged = -1;
  int next = 0;
  while (acknowledged < 300 && read(pipeEnds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next)) {
    acknowledged = next;
  }
  ASSERT_EQ(kill(console, SIGKILL), 0);
  // Acknowledgements already sent count too.
  while (read(pipeEnds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next)) acknowledged = next;
  close(pipeEnds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(console, &status, 0), console);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the console ended by itself: " << status;
  ASSERT_GE(acknowledged, 300);

  // A new console on the same data directory.
  ASSERT_TRUE(JvmHost::boot(consoleSettings()));
  for (int i = 0; i <= acknowledged; ++i) {
    ASSERT_EQ(get("key-" + std::to_string(i)), "value " + std::to_string(i)) << "write " << i << " was lost";
  }
  // The write under way at the kill is there whole or not at all.
  const auto under_way = get("key-" + std::to_string(acknowledged + 1));
  if (under_way) {
    EXPECT_EQ(*under_way, "value " + std::to_string(acknowledged + 1));
  }
  const auto counter = get("counter");
  ASSERT_TRUE(counter.has_value());
  const int last = std::stoi(*counter);
  EXPECT_TRUE(last == acknowledged || last == acknowledged + 1) << last;
  EXPECT_EQ(get("never-written"), std::nullopt);

  console::host::JvmOutput::flush();
  EXPECT_THAT(console::host::JvmOutput::jniProblems(), ::testing::IsEmpty());
  std::filesystem::remove_all(dataDirectory());
}

}  // namespace
