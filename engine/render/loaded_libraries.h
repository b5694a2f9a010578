// Keeping the GL driver's shared libraries loaded for the rest of the process.
// SDL unloads them when it shuts down, which leaves everything the driver still
// held unreachable: leak checkers then report the driver's memory as ours, and
// a window opened later would load the whole driver again.
#pragma once

#include <set>
#include <string>

namespace engine::render {

// The paths of the shared libraries mapped into the process now.
std::set<std::string> loadedLibraries();

// Takes one more reference, never released, on every library loaded now that
// `before` does not list.
void keepLibrariesLoadedSince(const std::set<std::string>& before);

}  // namespace engine::render
