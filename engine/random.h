// The engine's one seedable random number generator.
#pragma once

#include <cstdint>
#include <random>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
 public:
  void seed(uint32_t seed) { generator_.seed(seed); }
  // A float in min … max (both included).
  float range(float min, float max);
  // An int in min … max - 1; min when max <= min.
  int range(int min, int max);
  float value();  // 0 … 1
  glm::vec3 insideUnitSphere();
  glm::quat rotationUniform();

 private:
  std::mt19937 generator_{12345u};
};

}  // namespace engine
