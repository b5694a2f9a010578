// The engine's Euler convention and interpolation helpers.
#include "engine/maths.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

namespace {
float wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}
}  // namespace

glm::quat angleAxis(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

glm::quat quaternionFromEuler(glm::vec3 degrees) {
  // The axes are unit vectors already, so they are not normalised again.
  const auto turn = [](float angle, glm::vec3 axis) { return glm::angleAxis(glm::radians(angle), axis); };
  // A turn about one axis (most per-frame turns) skips the products with two
  // identities; the zeros are written as the products would leave them, so
  // the answer is the same to the bit.
  if (degrees.x == 0.0f && degrees.y == 0.0f) {
    const glm::quat about = turn(degrees.z, Vector3Forward);
    return glm::normalize(glm::quat(about.w, 0.0f, 0.0f, about.z));
  }
  if (degrees.x == 0.0f && degrees.z == 0.0f) {
    const glm::quat about = turn(degrees.y, Vector3Up);
    return glm::normalize(glm::quat(about.w, 0.0f, about.y, 0.0f));
  }
  if (degrees.y == 0.0f && degrees.z == 0.0f) {
    const glm::quat about = turn(degrees.x, Vector3Right);
    return glm::normalize(glm::quat(about.w, about.x, 0.0f, 0.0f));
  }
  // Turn about z, then x, then y.
  return glm::normalize(turn(degrees.y, Vector3Up) * turn(degrees.x, Vector3Right) * turn(degrees.z, Vector3Forward));
}

glm::vec3 eulerFromQuaternion(glm::quat rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // m[column][row]; the rotation matrix is Ry * Rx * Rz.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX), y = 0.0f, z = 0.0f;
  if (std::abs(sinX) < 0.9999995f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: the roll folds into the yaw.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
  if (glm::dot(forward, forward) < 1e-12f) return QuaternionIdentity;
  const glm::vec3 f = glm::normalize(forward);
  glm::vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) {
    // Up and forward are parallel: any right axis will do; keep it stable.
    r = glm::cross(std::abs(f.y) < 0.99f ? Vector3Up : Vector3Forward, f);
  }
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  // The axes are orthonormal, so the quaternion is unit but for rounding.
  return renormalized(glm::quat_cast(glm::mat3(r, u, f)));
}

float angleBetween(glm::quat a, glm::quat b) {
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float inverseLerp(float a, float b, float value) { return a != b ? clamp01((value - a) / (b - a)) : 0.0f; }
float repeat(float value, float length) {
  return std::clamp(value - std::floor(value / length) * length, 0.0f, length);
}
float deltaAngle(float current, float target) {
  float delta = repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }
float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
glm::vec2 lerp(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * clamp01(t); }
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * clamp01(t); }
glm::vec4 lerp(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * clamp01(t); }

glm::quat lerp(glm::quat a, glm::quat b, float t) {
  t = clamp01(t);
  // Blend along the shorter arc.
  if (glm::dot(a, b) < 0.0f) b = -b;
  const glm::quat blended(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                          a.z + (b.z - a.z) * t);
  return glm::normalize(blended);
}

glm::quat slerp(glm::quat a, glm::quat b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
  const glm::vec3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + delta / distance * maxDistance;
}

}  // namespace engine
