// SIGINT and SIGTERM during a run: noted instead of killing the process, so
// the host loop finishes its frame and ends the run with the log, the dump and
// the results written. A second signal ends the process at once.
#pragma once

namespace app {

class StopSignals {
 public:
  // Installed before the window opens, so the window library keeps its hands
  // off these signals.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // 0 until a signal arrives, then its number.
  static int received();
  // "SIGINT" or "SIGTERM".
  static const char* name(int signal);
};

}  // namespace app
