// The pending requests of the console's Java side, safe from any thread.
#include "console/host/console_requests.h"

#include <atomic>
#include <mutex>
#include <optional>

#include "engine/engine.h"

namespace console::host {

namespace {

// The mutex guards the one-shot requests, which applyTo consumes. The two atomics are switches
// that are set and not taken back here, so they can be read without the lock. An empty optional
// means nothing was asked, which a plain false or 0 could not say.
struct Pending {
  std::mutex mutex;
  std::optional<float> safeArea;
  std::optional<bool> cursorVisible;
  bool quit = false;
  std::atomic<bool> defaultInput{false};
  std::atomic<bool> genericAsKendroMouse{false};
};

// Built on first use; C++ makes that initialization thread-safe, so any thread may come first.
Pending& pending() {
  static Pending state;
  return state;
}

}  // namespace

// The last request before a frame wins: 0.8 followed by 0.9 applies only 0.9.
void ConsoleRequests::setSafeArea(float fraction) {
  std::lock_guard lock(pending().mutex);
  pending().safeArea = fraction;
}

void ConsoleRequests::showCursor(bool visible) {
  std::lock_guard lock(pending().mutex);
  pending().cursorVisible = visible;
}

void ConsoleRequests::quit() {
  std::lock_guard lock(pending().mutex);
  pending().quit = true;
}

void ConsoleRequests::useDefaultInput() { pending().defaultInput = true; }

void ConsoleRequests::useGenericAsKendroMouse() { pending().genericAsKendroMouse = true; }

bool ConsoleRequests::defaultInput() { return pending().defaultInput; }

bool ConsoleRequests::genericAsKendroMouse() { return pending().genericAsKendroMouse; }

void ConsoleRequests::applyTo(engine::Engine& engine) {
  Pending& state = pending();
  // Held until the resets are done, so a request from another thread is either applied now or kept
  // for the next frame, not wiped unseen. The mutex is not recursive: nothing called from here may
  // make a screen request on this thread.
  std::lock_guard lock(state.mutex);
  engine::Screen& screen = engine.screen();
  if (state.safeArea) screen.setSafeArea(*state.safeArea);
  if (state.cursorVisible) screen.setCursorVisible(*state.cursorVisible);
  if (state.quit) screen.requestQuit();
  state.safeArea.reset();
  state.cursorVisible.reset();
  state.quit = false;
}

}  // namespace console::host
