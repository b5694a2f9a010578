// Draws of the engine's random number generator.
#include "engine/random.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

// Draws floats, ints, points and rotations from one shared generator, so what a seed yields
// depends on the order and kind of the calls. An empty or reversed range returns min without
// advancing the generator.
float Random::range(float min, float max) {
  if (max <= min) return min;
  // The distribution excludes its upper bound; moving that one float up lets max itself be drawn.
  return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(generator_);
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(generator_);
}

float Random::value() { return range(0.0f, 1.0f); }

glm::vec3 Random::insideUnitSphere() {
  std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
  // Points in the cube's corners are rejected, about two tries per accepted point.
  for (;;) {
    const glm::vec3 point(coordinate(generator_), coordinate(generator_), coordinate(generator_));
    if (glm::dot(point, point) <= 1.0f) return point;
  }
}

glm::quat Random::rotationUniform() {
  // Shoemake's method: uniform over the sphere of unit quaternions.
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float u1 = unit(generator_), u2 = unit(generator_), u3 = unit(generator_);
  constexpr float TwoPi = 6.28318530718f;
  // The squares of a and b sum to 1, which gives the quaternion unit length.
  const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return glm::normalize(glm::quat(b * std::cos(TwoPi * u3), a * std::sin(TwoPi * u2), a * std::cos(TwoPi * u2),
                                  b * std::sin(TwoPi * u3)));
}

}  // namespace engine
