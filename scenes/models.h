// The game's models, composed of primitive meshes: aircraft, missile,
// crosshair reticle, cloud and explosion fireball. Noses point along +z.
#pragma once

#include <memory>

#include "engine/mesh.h"

namespace models {

// Fuselage, nose, swept wings, tailplane and fin; about `length` long and as wide.
std::shared_ptr<engine::Mesh> aircraft(float length);
// Body, nose cone and four fins; `length` long.
std::shared_ptr<engine::Mesh> missile(float length);
// A square frame of four bars in the x–y plane with a centre dot, `size` across.
std::shared_ptr<engine::Mesh> reticle(float size);
// A few overlapping puffs, about `size` across.
std::shared_ptr<engine::Mesh> cloud(float size, int variant);
// A core with four lobes, `size` across.
std::shared_ptr<engine::Mesh> fireball(float size);

}  // namespace models
