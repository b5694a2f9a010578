// What a component publishes of itself for state dumps and inspectors: named
// fields, settings apart from run-time state that is shown read-only.
#pragma once

#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class FieldAccess { Setting, ReadOnly };

class StateWriter {
 public:
  virtual ~StateWriter() = default;
  virtual void field(std::string_view name, bool value, FieldAccess access = FieldAccess::Setting) = 0;
  virtual void field(std::string_view name, int value, FieldAccess access = FieldAccess::Setting) = 0;
  virtual void field(std::string_view name, double value, FieldAccess access = FieldAccess::Setting) = 0;
  virtual void field(std::string_view name, std::string_view value, FieldAccess access = FieldAccess::Setting) = 0;
  virtual void field(std::string_view name, glm::vec2 value, FieldAccess access = FieldAccess::Setting) = 0;
  virtual void field(std::string_view name, glm::vec3 value, FieldAccess access = FieldAccess::Setting) = 0;
  // Colours (r, g, b, a).
  virtual void field(std::string_view name, glm::vec4 value, FieldAccess access = FieldAccess::Setting) = 0;

  void field(std::string_view name, float value, FieldAccess access = FieldAccess::Setting) {
    field(name, static_cast<double>(value), access);
  }
  void field(std::string_view name, const char* value, FieldAccess access = FieldAccess::Setting) {
    field(name, std::string_view(value), access);
  }
  void field(std::string_view name, const std::string& value, FieldAccess access = FieldAccess::Setting) {
    field(name, std::string_view(value), access);
  }
  // Enumerations are published by their number.
  template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
  void field(std::string_view name, E value, FieldAccess access = FieldAccess::Setting) {
    field(name, static_cast<int>(value), access);
  }
};

}  // namespace engine
