// The turn of a pool that hands out its own children in order (explosions,
// missiles, enemies of a group, crosshair markers).
#pragma once

#include "engine/transform.h"

// The child whose turn it is, or null when the pool has none. The index goes
// back to 0 at the count taken at start; once children went away it also goes
// back at the number still there, so the pool keeps handing those out.
engine::Transform* childInTurn(const engine::Transform& pool, int& currentIndex, int countAtStart);
