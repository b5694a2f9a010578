// Helpers over glm for the engine's conventions: Euler angles in degrees with
// x pitch, y yaw, z roll (the rotation turns about z, then x, then y; angles
// read back in 0 … 360), look rotations, and clamped interpolation.
#pragma once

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
