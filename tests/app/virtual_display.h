// An X server of our own for tests that need a real window: Xvfb on a free
// display number it picks, stopped when the test ends. Tests skip when Xvfb
// is not installed.
#pragma once

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace app_test {

class VirtualDisplay {
 public:
  VirtualDisplay() {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) return;
    // Xvfb takes the first free display number itself and writes it back,
    // so test processes running at once never meet on one server.
    int numberPipe[2];
    if (pipe(numberPipe) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(numberPipe[0]);
      const std::string fd = std::to_string(numberPipe[1]);
      execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(numberPipe[1]);
    // The number comes once the server listens; end of file means it exited.
    std::string written;
    char c = 0;
    while (read(numberPipe[0], &c, 1) == 1 && c != '\n') written += c;
    close(numberPipe[0]);
    if (written.empty() || written.find_first_not_of("0123456789") != std::string::npos) {
      if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
      }
      pid_ = -1;
      return;
    }
    number_ = std::stoi(written);
    ready_ = true;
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
