// The handlers only note the signal; the host loop looks at it between frames.
#include "app/stop_signals.h"

#include <csignal>

namespace app {

namespace {

volatile std::sig_atomic_t receivedSignal = 0;
struct sigaction previousInterrupt {}, previousTerminate {};

extern "C" void noteSignal(int signal) { receivedSignal = signal; }

void install(int signal, struct sigaction& previous) {
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  // The next one takes the default action: a run that does not stop can still be killed.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(signal, &action, &previous);
}

}  // namespace

StopSignals::StopSignals() {
  receivedSignal = 0;
  install(SIGINT, previousInterrupt);
  install(SIGTERM, previousTerminate);
}

StopSignals::~StopSignals() {
  sigaction(SIGINT, &previousInterrupt, nullptr);
  sigaction(SIGTERM, &previousTerminate, nullptr);
}

int StopSignals::received() { return receivedSignal; }

const char* StopSignals::name(int signal) { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }

}  // namespace app
