// Checked, all-or-nothing writes of output files.
#include "app/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace app {

namespace {

std::string folderOf(const std::string& path) {
  // A bare name such as "shot.png" has no parent path, so its folder is the current one.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// The reason a file of this kind may not be replaced, or empty for a regular file.
std::string kindProblem(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return {};
  if (S_ISLNK(status.st_mode)) return "is a symbolic link";
  if (S_ISDIR(status.st_mode)) return "is a folder";
  return "is not a regular file";
}

// Reads errno, so call it right after the failed call, before another can overwrite it.
std::string systemReason() { return std::strerror(errno); }

// A write may take only part of the bytes, so the loop sends what is left; a zero result ends it
// as a failure instead of spinning.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

std::string outputPathProblem(const std::string& path) {
  if (path.empty()) return "has no name";
  struct stat status {};
  // lstat describes a symbolic link itself, where stat would describe its target and let the link
  // pass as a regular file.
  if (::lstat(path.c_str(), &status) == 0) {
    if (std::string problem = kindProblem(status); !problem.empty()) return problem;
  } else if (errno != ENOENT) {
    // ENOENT falls through: the file may be new, and a missing folder is reported below.
    return systemReason();
  }
  const std::string folder = folderOf(path);
  struct stat folderStatus {};
  if (::stat(folder.c_str(), &folderStatus) != 0 || !S_ISDIR(folderStatus.st_mode)) {
    return "is in no existing folder";
  }
  if (::access(folder.c_str(), W_OK) != 0) return "is in a folder we may not write to";
  return {};
}

std::string replaceFile(const std::string& path, std::string_view bytes) {
  if (std::string problem = outputPathProblem(path); !problem.empty()) return problem;
  // O_EXCL fails on any name already there, a symbolic link included.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    // Staying in the target's folder keeps the rename within one file system. Process 42 writing
    // "a.png" tries "a.png.partial-42-0", then "a.png.partial-42-1".
    temporary = path + ".partial-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt >= 100)) return systemReason();
  }
  std::string failure;
  // Synced before the rename, so the final name is not given to bytes still unwritten.
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) failure = systemReason();
  // Closes even after a failed write, but keeps the first reason.
  if (::close(fd) != 0 && failure.empty()) failure = systemReason();
  if (failure.empty()) {
    // Checked again: the target may have changed during a long run.
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) {
      failure = kindProblem(status);
    } else if (errno != ENOENT) {
      failure = systemReason();
    }
  }
  if (failure.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) failure = systemReason();
  if (!failure.empty()) ::unlink(temporary.c_str());
  return failure;
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code failure;
  if (std::filesystem::equivalent(a, b, failure)) return true;
  // Files that don't exist yet can only be compared by path: "/tmp/x/../a.wav" and "/tmp/a.wav"
  // come out equal.
  const auto canonicalA = std::filesystem::weakly_canonical(a, failure);
  if (failure) return false;
  const auto canonicalB = std::filesystem::weakly_canonical(b, failure);
  return !failure && canonicalA == canonicalB;
}

}  // namespace app
