// What the console's JVM adds to kivo-player's start: each iteration runs
// the player for one headless frame of the preload scene twice, once as
// always and once with --no-console, back to back (alternating which goes
// first), and times each from the spawn to its exit. The benchmark's time is
// the run with the JVM; "without_jvm_ms" is the median run without it and
// "jvm_added_ms" the median of the pairs' differences, so that a run stalled
// by a busy machine moves neither.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/spawn_program.h"

namespace {

// Seconds from the spawn to the exit of one run; negative when it failed.
double timedRun(const std::vector<std::string>& arguments) {
  std::vector<std::string> words{KIVO_PLAYER_PATH};
  words.insert(words.end(), arguments.begin(), arguments.end());
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = kivo::testing::spawnProgram(std::move(words), [](posix_spawn_file_actions_t& actions) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  });
  if (pid < 0) return -1.0;
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

double median(std::vector<double> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

void BM_StartUpWithAndWithoutJvm(benchmark::State& state) {
  // The console's data lives in a directory of this run, not the user's.
  char dataDir[] = "/tmp/kivo-start-up-XXXXXX";
  if (mkdtemp(dataDir) == nullptr) {
    state.SkipWithError("no temporary data directory");
    return;
  }
  const std::vector<std::string> run{"--headless", "--frames", "1", "--data-dir", dataDir};
  std::vector<std::string> plain = run;
  plain.emplace_back("--no-console");
  timedRun(run);  // the first run creates the console's databases and warms the file cache
  std::vector<double> withoutJvm, added;
  bool jvmFirst = true;
  for (auto _ : state) {
    double with = 0.0, without = 0.0;
    if (jvmFirst) {
      with = timedRun(run);
      without = timedRun(plain);
    } else {
      without = timedRun(plain);
      with = timedRun(run);
    }
    jvmFirst = !jvmFirst;
    if (with < 0.0 || without < 0.0) {
      state.SkipWithError("a kivo-player run failed");
      break;
    }
    state.SetIterationTime(with);
    withoutJvm.push_back(without);
    added.push_back(with - without);
  }
  std::filesystem::remove_all(dataDir);
  if (added.empty()) return;
  state.counters["without_jvm_ms"] = median(withoutJvm) * 1000.0;
  state.counters["jvm_added_ms"] = median(added) * 1000.0;
}
BENCHMARK(BM_StartUpWithAndWithoutJvm)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
