// Helpers over glm for the engine's conventions: Euler angles in degrees with
// x pitch, y yaw, z roll (the rotation turns about z, then x, then y; angles
// read back in 0 … 360), look rotations, and clamped interpolation.
#pragma once

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

inline constexpr glm::vec3 Vector3Forward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 Vector3Up{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 Vector3Right{1.0f, 0.0f, 0.0f};
inline constexpr glm::quat QuaternionIdentity{1.0f, 0.0f, 0.0f, 0.0f};

glm::quat quaternionFromEuler(glm::vec3 degrees);
// `rotation` followed by a turn of `degrees` about its own axis `axis` (0 x,
// 1 y, 2 z): the product with that one-axis quaternion written out, the terms
// its three zeros would add left away. Not normalised.
inline glm::quat turnedAboutOwnAxis(glm::quat rotation, int axis, float degrees) {
  const float half = glm::radians(degrees) * 0.5f;
  const float c = std::cos(half), s = std::sin(half);
  const glm::quat& p = rotation;
  switch (axis) {
    case 0: return {p.w * c - p.x * s, p.x * c + p.w * s, p.y * c + p.z * s, p.z * c - p.y * s};
    case 1: return {p.w * c - p.y * s, p.x * c - p.z * s, p.y * c + p.w * s, p.z * c + p.x * s};
    default: return {p.w * c - p.z * s, p.x * c + p.y * s, p.y * c - p.x * s, p.z * c + p.w * s};
  }
}
// A quaternion whose length is within a few float steps of 1 (a product of
// unit ones) brought back to unit: for such a length one Newton step of
// 1/sqrt is as exact as a square root and a division, and far cheaper.
inline glm::quat renormalized(glm::quat nearlyUnit) {
  return nearlyUnit * ((3.0f - glm::dot(nearlyUnit, nearlyUnit)) * 0.5f);
}
glm::vec3 eulerFromQuaternion(glm::quat rotation);  // each angle in 0 … 360
// The rotation whose +z is forward and whose +y is as near to up as it can be.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = Vector3Up);
glm::quat angleAxis(float degrees, glm::vec3 axis);
float angleBetween(glm::quat a, glm::quat b);  // degrees

float clamp01(float value);
float lerp(float a, float b, float t);                  // t clamped to 0 … 1
float inverseLerp(float a, float b, float value);       // clamped; 0 when a == b
float lerpAngle(float a, float b, float t);             // degrees, the short way round
float moveTowards(float current, float target, float maxDelta);
glm::vec2 lerp(glm::vec2 a, glm::vec2 b, float t);
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t);
glm::vec4 lerp(glm::vec4 a, glm::vec4 b, float t);
glm::quat lerp(glm::quat a, glm::quat b, float t);      // normalised
glm::quat slerp(glm::quat a, glm::quat b, float t);
glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);
float repeat(float value, float length);                // value mod length in 0 … length
float deltaAngle(float current, float target);          // -180 … 180

}  // namespace engine
