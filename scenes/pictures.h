// Pictures the game scene draws on its meshes, painted in code: the ground's
// grid and the crosshair markers' trace and lock frames.
#pragma once

#include <memory>

#include "engine/texture.h"

namespace pictures {

// `cells` × `cells` squares of `ground` with lines of `line` between them.
std::shared_ptr<engine::Texture2D> grid(int size, int cells, engine::Color32 ground, engine::Color32 line);
// The corners of a square frame, transparent inside: a locked enemy.
std::shared_ptr<engine::Texture2D> traceFrame(int size, engine::Color32 color);
// A full square frame with a diamond inside: an enemy a missile follows.
std::shared_ptr<engine::Texture2D> lockFrame(int size, engine::Color32 color);

}  // namespace pictures
