// Bounded whole-file reads.
#include "app/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

std::string readInputFile(const std::string& path, std::size_t maxBytes, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // Nothing to close yet, and the caller's text is left as it was.
  if (fd < 0) return std::strerror(errno);
  struct stat status {};
  std::string problem;
  if (::fstat(fd, &status) != 0) {
    // A problem set here skips the read loop but still reaches close().
    problem = std::strerror(errno);
  } else if (S_ISDIR(status.st_mode)) {
    problem = "is a folder";
  }
  text.clear();
  char buffer[1 << 16];
  while (problem.empty()) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      problem = std::strerror(errno);
    } else if (got == 0) {
      // End of file; a file of exactly maxBytes gets here.
      break;
    } else if (text.size() + static_cast<size_t>(got) > maxBytes) {
      // Tested before appending, so text never grows past the bound; 16777216 bytes shift down to
      // "16 MiB".
      problem = "is larger than " + std::to_string(maxBytes >> 20) + " MiB";
    } else {
      text.append(buffer, static_cast<size_t>(got));
    }
  }
  ::close(fd);
  if (!problem.empty()) text.clear();
  return problem;
}

}  // namespace app
