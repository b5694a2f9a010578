// Side-by-side benchmarks: a benchmark names its peer, and the shared main
// prints, after the run, each benchmark's CPU time as a multiple of its
// peer's measured in the same process.
#pragma once

#include <string>

namespace bench {

// Registers "measured / peer" for the closing table; both are benchmark names
// as Google Benchmark prints them (with their arguments, e.g. "BM_X/1000").
// Work done on other threads (the Java side's) shows only in real time.
struct PeerPair {
  enum class Time { Cpu, Real };
  PeerPair(std::string measured, std::string peer, Time time = Time::Cpu);
};

}  // namespace bench
