// Primitive compositions for the game's models.
#include "scenes/models.h"

#include <array>

namespace models {

using engine::Mesh;

// All sizes are multiples of s, a quarter of the length, so the proportions hold at any scale. The
// origin is the fuselage's centre, not the middle of the whole shape: the tail ends at -1.6 s and
// the nose at 2.5 s.
std::shared_ptr<Mesh> aircraft(float length) {
  const float s = length / 4.0f;
  auto mesh = Mesh::cube({0.5f * s, 0.5f * s, 3.0f * s});                                  // fuselage
  mesh->append(*Mesh::cone(0.3f * s, 1.0f * s), {0, 0, 1.5f * s});                         // nose
  mesh->append(*Mesh::cube({0.7f * s, 0.35f * s, 0.7f * s}), {0, 0.3f * s, 0.7f * s});     // canopy
  // Centred 1 s out and 1.8 s wide, a wing spans 0.1 s to 1.9 s, so its root is buried in the
  // fuselage, whose side is at 0.25 s.
  mesh->append(*Mesh::cube({1.8f * s, 0.08f * s, 1.0f * s}), {1.0f * s, 0, -0.2f * s});    // right wing
  mesh->append(*Mesh::cube({1.8f * s, 0.08f * s, 1.0f * s}), {-1.0f * s, 0, -0.2f * s});   // left wing
  mesh->append(*Mesh::cube({1.6f * s, 0.06f * s, 0.5f * s}), {0, 0, -1.35f * s});          // tailplane
  mesh->append(*Mesh::cube({0.06f * s, 0.8f * s, 0.6f * s}), {0.25f * s, 0.4f * s, -1.3f * s});   // fins
  mesh->append(*Mesh::cube({0.06f * s, 0.8f * s, 0.6f * s}), {-0.25f * s, 0.4f * s, -1.3f * s});
  return mesh;
}

std::shared_ptr<Mesh> missile(float length) {
  const float s = length / 4.0f;
  auto mesh = Mesh::cube({0.3f * s, 0.3f * s, 3.2f * s});
  // The cone starts where the body ends, so 3.2 s and 0.8 s add up to the full length of 4 s.
  mesh->append(*Mesh::cone(0.2f * s, 0.8f * s), {0, 0, 1.6f * s});
  mesh->append(*Mesh::cube({1.0f * s, 0.05f * s, 0.4f * s}), {0, 0, -1.4f * s});
  mesh->append(*Mesh::cube({0.05f * s, 1.0f * s, 0.4f * s}), {0, 0, -1.4f * s});
  return mesh;
}

std::shared_ptr<Mesh> reticle(float size) {
  const float bar = size * 0.08f;
  const float half = size * 0.5f;
  auto frame = std::make_shared<Mesh>();
  // The bars are centred on the square's edges, so half their thickness lies outside it: size 10
  // gives bars of 0.8 and an outer width of 10.8.
  frame->append(*Mesh::cube({size, bar, bar}), {0, half, 0});
  frame->append(*Mesh::cube({size, bar, bar}), {0, -half, 0});
  frame->append(*Mesh::cube({bar, size, bar}), {-half, 0, 0});
  frame->append(*Mesh::cube({bar, size, bar}), {half, 0, 0});
  frame->append(*Mesh::cube({bar * 1.5f, bar * 1.5f, bar}), {0, 0, 0});
  return frame;
}

std::shared_ptr<Mesh> cloud(float size, int variant) {
  // Puff centres and radii in units of `size`; the variants differ in shape.
  struct Puff {
    glm::vec3 at;
    float radius;
  };
  static constexpr std::array<std::array<Puff, 5>, 2> PUFFS = {{
      {{{{0.0f, 0.0f, 0.0f}, 0.30f}, {{0.28f, -0.05f, 0.05f}, 0.22f}, {{-0.3f, -0.06f, 0.0f}, 0.2f},
        {{0.1f, 0.14f, -0.05f}, 0.2f}, {{-0.1f, -0.08f, 0.22f}, 0.18f}}},
      {{{{0.0f, 0.0f, 0.0f}, 0.26f}, {{0.35f, 0.02f, -0.1f}, 0.2f}, {{0.18f, 0.15f, 0.1f}, 0.16f},
        {{-0.25f, 0.05f, 0.08f}, 0.24f}, {{-0.45f, -0.04f, -0.05f}, 0.14f}}},
  }};
  auto mesh = std::make_shared<Mesh>();
  // The modulo keeps any variant in range: 2 gives shape 0 again, and -1 wraps to a huge odd
  // number and gives shape 1.
  for (const Puff& puff : PUFFS[static_cast<size_t>(variant) % PUFFS.size()]) {
    mesh->append(*Mesh::sphere(puff.radius * size, 12), puff.at * size);
  }
  return mesh;
}

std::shared_ptr<Mesh> fireball(float size) {
  const float r = size * 0.5f;
  auto mesh = Mesh::sphere(r * 0.7f, 12);
  // The directions are not unit vectors; their lengths of 1.0 to 1.06 keep each lobe's far side
  // just inside r, at most about 0.98 r.
  for (const glm::vec3 lobe : {glm::vec3(1, 0.3f, 0), glm::vec3(-1, 0.2f, 0.3f), glm::vec3(0.2f, 1, -0.2f),
                               glm::vec3(-0.1f, -0.6f, 0.8f)}) {
    mesh->append(*Mesh::sphere(r * 0.45f, 10), lobe * (r * 0.5f));
  }
  return mesh;
}

}  // namespace models
