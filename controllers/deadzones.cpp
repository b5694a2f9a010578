// The stick maths that needs no input: the three dead-zone rules and the
// stick angle.
#include <cmath>
#include <numbers>

#include "controllers/kivo_input.h"

glm::vec2 KivoInput::CheckDeadzoneAxial(float xAxis, float yAxis, float deadzone) {
  return {std::abs(xAxis) < deadzone ? 0.0f : xAxis, std::abs(yAxis) < deadzone ? 0.0f : yAxis};
}

glm::vec2 KivoInput::CheckDeadzoneCircular(float xAxis, float yAxis, float deadRadius) {
  if (xAxis * xAxis + yAxis * yAxis < deadRadius * deadRadius) return {0.0f, 0.0f};
  return {xAxis, yAxis};
}

glm::vec2 KivoInput::CheckDeadzoneRescaled(float xAxis, float yAxis, float deadRadius) {
  const float magnitude = std::sqrt(xAxis * xAxis + yAxis * yAxis);
  // A stick at rest has no direction to keep, even with no dead zone at all.
  if (deadRadius > magnitude || magnitude == 0.0f) return {0.0f, 0.0f};
  return glm::vec2(xAxis, yAxis) * ((magnitude - deadRadius) / ((1.0f - deadRadius) * magnitude));
}

float KivoInput::CalculateJoystickAngle(glm::vec2 joystickInput) {
  // Single precision throughout, as the angles have always been reported.
  constexpr float radToDeg = 360.0f / static_cast<float>(2.0 * std::numbers::pi);
  const float x = joystickInput.x;
  const float y = joystickInput.y;
  if (x == 0.0f && y == 0.0f) return -1.0f;
  if (y == 0.0f) return x > 0.0f ? 0.0f : 180.0f;
  if (x == 0.0f) return y > 0.0f ? 90.0f : 270.0f;
  const float degrees = std::atan2(y, x) * radToDeg;
  return y > 0.0f ? degrees : degrees + 360.0f;
}
