// Reading kivo-player's input files (the script) whole, with a bound: a device
// that never ends or a folder named by mistake is refused, not read forever.
#pragma once

#include <cstddef>
#include <string>

namespace app {

// Empty on success with the file in TEXT, else the reason ("is a folder",
// "is larger than 16 MiB", or the system's).
std::string readInputFile(const std::string& path, std::size_t maxBytes, std::string& text);

}  // namespace app
