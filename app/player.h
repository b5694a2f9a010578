// kivo-player's host loop: sets up the engine with the build list, feeds
// scripted or autopilot input, steps frames, and writes the dump, the
// screenshot and the mission summary at the end.
#pragma once

#include <iosfwd>

#include "app/player_options.h"

namespace app {

// The process exit code: 0 on success, 2 for bad input (script, scene), 1 for
// failures while running.
int runPlayer(const PlayerOptions& options, std::ostream& out);

}  // namespace app
