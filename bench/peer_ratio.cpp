// The benchmark programs' main: runs every benchmark with the console
// reporter and then prints the ratio of each registered pair.
#include "bench/peer_ratio.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace bench {
namespace {

struct Pair {
  std::string measured, peer;
  PeerPair::Time time;
};

std::vector<Pair>& pairs() {
  static std::vector<Pair> list;
  return list;
}

// The console output as usual, plus each run's CPU and real time per iteration by name.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that piped figures stay plain text.
  RecordingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions the median stands for the benchmark: a busy machine
      // slows some repetitions, never speeds one up.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      if (run.run_type == Run::RT_Iteration && run.repetitions > 1) continue;
      cpuTimes[run.run_name.str()] = run.GetAdjustedCPUTime();
      realTimes[run.run_name.str()] = run.GetAdjustedRealTime();
    }
  }

  std::map<std::string, double> cpuTimes;
  std::map<std::string, double> realTimes;
};

}  // namespace

PeerPair::PeerPair(std::string measured, std::string peer, Time time) {
  pairs().push_back({std::move(measured), std::move(peer), time});
}

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const auto& [measured, peer, time] : bench::pairs()) {
    const auto& times = time == bench::PeerPair::Time::Real ? reporter.realTimes : reporter.cpuTimes;
    const auto ours = times.find(measured);
    const auto theirs = times.find(peer);
    if (ours == times.end() || theirs == times.end() || theirs->second <= 0.0) continue;
    std::printf("ratio %s / %s = %.2fx\n", measured.c_str(), peer.c_str(), ours->second / theirs->second);
  }
  return 0;
}
