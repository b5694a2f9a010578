// Starts a program from its words (the path first) through posix_spawn, for
// the tests and benchmarks that run kivo-player; each caller adds its own
// redirections to the file actions.
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

extern char** environ;

namespace kivo::testing {

// The child's id, or -1 when it could not be started. redirect(actions) adds
// the caller's file actions before the spawn.
template <class Redirect>
pid_t spawnProgram(std::vector<std::string> words, Redirect redirect) {
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  redirect(actions);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

}  // namespace kivo::testing
