// Soak: kivo-player flies autopilot missions headless (1000, or the number in
// KIVO_SOAK_MISSIONS) while its resident memory is sampled as each mission
// ends. "growth_per_mission_kb" is the least-squares slope of those samples
// from the second mission on (the first one fills caches and pools);
// "rss_first_kb" and "rss_last_kb" are the first and last samples. The JVM's
// global and local JNI reference counts, which the player logs after each
// mission, are reported the same way ("jni_*_first", "jni_*_growth").
// KIVO_SOAK_SAMPLES names a file that receives every sample, one mission a line.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/spawn_program.h"

namespace {

long residentKilobytes(pid_t pid) {
  std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

double slope(const std::vector<long>& samples) {
  const size_t n = samples.size();
  if (n < 2) return 0.0;
  double meanX = (static_cast<double>(n) - 1.0) / 2.0, meanY = 0.0;
  for (long y : samples) meanY += static_cast<double>(y) / static_cast<double>(n);
  double covariance = 0.0, variance = 0.0;
  for (size_t x = 0; x < n; ++x) {
    covariance += (static_cast<double>(x) - meanX) * (static_cast<double>(samples[x]) - meanY);
    variance += (static_cast<double>(x) - meanX) * (static_cast<double>(x) - meanX);
  }
  return covariance / variance;
}

// One line per mission: its number, resident KB, JNI globals and locals (-1 when not logged).
void writeSamples(const char* path, const std::vector<long>& samples, const std::vector<long>& globals,
                  const std::vector<long>& locals) {
  std::ofstream out(path);
  out << "mission\trss_kb\tjni_globals\tjni_locals\n";
  for (size_t i = 0; i < samples.size(); ++i) {
    out << i + 1 << '\t' << samples[i] << '\t' << (i < globals.size() ? globals[i] : -1) << '\t'
        << (i < locals.size() ? locals[i] : -1) << '\n';
  }
}

// Runs the player, calling onLine for each line it prints; false when it did not end with 0.
template <class OnLine>
bool runPlayer(const std::vector<std::string>& arguments, OnLine onLine) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  std::vector<std::string> words{KIVO_PLAYER_PATH};
  words.insert(words.end(), arguments.begin(), arguments.end());
  const pid_t pid = kivo::testing::spawnProgram(std::move(words), [&](posix_spawn_file_actions_t& actions) {
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  });
  close(pipeEnds[1]);
  if (pid < 0) {
    close(pipeEnds[0]);
    return false;
  }
  FILE* output = fdopen(pipeEnds[0], "r");
  char* line = nullptr;
  size_t capacity = 0;
  while (getline(&line, &capacity, output) >= 0) onLine(pid, std::string(line));
  free(line);
  fclose(output);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_AutopilotSoak(benchmark::State& state) {
  const char* fromEnvironment = std::getenv("KIVO_SOAK_MISSIONS");
  const int missions = fromEnvironment != nullptr ? std::atoi(fromEnvironment) : 1000;
  std::vector<long> samples, globals, locals;
  for (auto _ : state) {
    samples.clear();
    globals.clear();
    locals.clear();
    const bool ended = runPlayer({"--headless", "--autopilot", "--missions", std::to_string(missions)},
                                 [&](pid_t pid, const std::string& line) {
                                   long global = 0, local = 0;
                                   if (line.find("Autopilot: mission ") != std::string::npos) {
                                     samples.push_back(residentKilobytes(pid));
                                   } else if (const size_t at = line.find("JVM references after mission ");
                                              at != std::string::npos &&
                                              std::sscanf(line.c_str() + at, "JVM references after mission %*d: %ld global, %ld local",
                                                          &global, &local) == 2) {
                                     globals.push_back(global);
                                     locals.push_back(local);
                                   }
                                 });
    if (!ended || static_cast<int>(samples.size()) != missions) {
      state.SkipWithError("kivo-player did not fly every mission");
      return;
    }
  }
  state.counters["missions"] = missions;
  if (const char* samplesPath = std::getenv("KIVO_SOAK_SAMPLES")) writeSamples(samplesPath, samples, globals, locals);
  state.counters["rss_first_kb"] = static_cast<double>(samples.front());
  state.counters["rss_last_kb"] = static_cast<double>(samples.back());
  const auto fromSecond = [missions](const std::vector<long>& all) {
    return slope(std::vector<long>(all.begin() + (missions > 2 && !all.empty() ? 1 : 0), all.end()));
  };
  state.counters["growth_per_mission_kb"] = fromSecond(samples);
  if (!globals.empty()) {
    state.counters["jni_globals_first"] = static_cast<double>(globals.front());
    state.counters["jni_globals_growth"] = fromSecond(globals);
    state.counters["jni_locals_first"] = static_cast<double>(locals.front());
    state.counters["jni_locals_growth"] = fromSecond(locals);
  }
}
BENCHMARK(BM_AutopilotSoak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
