// The console under a kivo-player run: the JVM with the console's Java side,
// booted for every run (the console is always there) with the run's console
// profile and data directory, delivering its messages to the run's engine.
#pragma once

#include <string>

#include "app/player_options.h"

namespace engine {
class Engine;
}

namespace app {

class ConsoleSession {
 public:
  // Boots the console for ENGINE; problem() says why it could not.
  ConsoleSession(const PlayerOptions& options, engine::Engine& engine);
  // Messages that arrive later are parked, never delivered to a gone engine.
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  const std::string& problem() const { return problem_; }
  // With a problem: 2 when the run's input (the profile) is at fault, else 1.
  int problemExitCode() const { return badInput_ ? 2 : 1; }
  // What the JNI check run found wrong, empty when all was well or no check ran.
  std::string jniProblems() const;

 private:
  std::string problem_;
  bool badInput_ = false;
  bool checkJni_ = false;
};

}  // namespace app
