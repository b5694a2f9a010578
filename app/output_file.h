// kivo-player's output files (state dump, screenshot): checked before a run
// starts, written whole at its end without ever replacing anything but a
// regular file.
#pragma once

#include <string>
#include <string_view>

namespace app {

// Empty when PATH may be written: nothing is there yet, or a regular file
// (not a symbolic link to one), in an existing folder we may write to.
// Otherwise the reason, e.g. "is a symbolic link".
std::string outputPathProblem(const std::string& path);

// Writes BYTES to a temporary file created exclusively beside PATH (a symbolic
// link planted at its name is never followed), then renames it over PATH if
// PATH is still a regular file or absent. Empty on success, else the reason;
// the temporary is gone either way.
std::string replaceFile(const std::string& path, std::string_view bytes);

// True when the two names reach the same file, whether it exists yet or not.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace app
