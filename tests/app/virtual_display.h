// An X server of our own for tests that need a real window: Xvfb on a free
// display number, stopped when the test ends. Tests skip when Xvfb is not
// installed.
#pragma once

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace app_test {

class VirtualDisplay {
 public:
  VirtualDisplay() {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) return;
    // A display number apart from other test processes.
    number_ = 100 + static_cast<int>(getpid() % 800);
    const std::string display = ":" + std::to_string(number_);
    pid_ = fork();
    if (pid_ == 0) {
      execl("/usr/bin/Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    // Ready once its socket is there (or never, if it exited).
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number_);
    for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ready_ = std::filesystem::exists(socket);
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool ready() const { return ready_; }
  // The environment prefix for a command run on this display. SDL's X11
  // driver leaves a buffer of libdbus behind at exit, which is not ours to
  // find, so leak checks are off for windowed runs.
  std::string environment() const {
    return "DISPLAY=:" + std::to_string(number_) + " ASAN_OPTIONS=detect_leaks=0 ";
  }

 private:
  int number_ = 0;
  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace app_test
