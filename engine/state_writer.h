// What a component publishes of itself for state dumps and inspectors: named
// fields, settings apart from run-time state that is shown read-only, and for
// a setting published from where the component keeps it, the way to change it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Component;

enum class FieldAccess { Setting, ReadOnly };

// A published value. Whole numbers are ints, enumerations their number, real
// numbers doubles, colours vec4 (r, g, b, a).
using FieldValue = std::variant<bool, int, double, std::string_view, glm::vec2, glm::vec3, glm::vec4>;

// Where an editable setting is kept, and how a new value is stored there.
// Only settings published from a member of the component (not a computed
// value) have one; editSetting checks that it lies inside the component.
struct FieldStorage {
  void* address = nullptr;
  std::size_t size = 0;
  // False when the value is of another kind than the field.
  bool (*assign)(void* address, const FieldValue& value) = nullptr;
};

class StateWriter {
 public:
  virtual ~StateWriter() = default;

  // Publishes one field. A setting passed as a member (an lvalue of bool,
  // int, float, double, std::string or a vector) may be edited live;
  // computed values and read-only fields never are. Publish a setting that
  // must not be edited behind the component's back as a computed value.
  template <class V>
  void field(std::string_view name, V&& value, FieldAccess access = FieldAccess::Setting) {
    using T = std::remove_cvref_t<V>;
    const FieldValue published = toFieldValue<T>(value);
    if constexpr (std::is_lvalue_reference_v<V> && isEditable<T>()) {
      if (access == FieldAccess::Setting) {
        const FieldStorage storage{const_cast<T*>(&value), sizeof(T), &assignTo<T>};
        write(name, published, access, &storage);
        return;
      }
    }
    write(name, published, access, nullptr);
  }

 protected:
  // One field; storage is null unless the field may be edited.
  virtual void write(std::string_view name, const FieldValue& value, FieldAccess access,
                     const FieldStorage* storage) = 0;

 private:
  template <class T>
  static constexpr bool isEditable() {
    return std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
           std::is_same_v<T, double> || std::is_same_v<T, std::string> || std::is_same_v<T, glm::vec2> ||
           std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>;
  }

  template <class T>
  static FieldValue toFieldValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value;
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<int>(value);
    } else if constexpr (std::is_integral_v<T>) {
      return static_cast<int>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<double>(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string_view(value);
    } else {
      static_assert(std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>,
                    "a published field is a bool, a number, an enumeration, a text or a glm vector");
      return value;
    }
  }

  // Numbers convert between the whole and the real kinds; other kinds must match.
  template <class T>
  static bool assignTo(void* address, const FieldValue& value) {
    T& target = *static_cast<T*>(address);
    if constexpr (std::is_same_v<T, bool>) {
      if (!std::holds_alternative<bool>(value)) return false;
      target = std::get<bool>(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
      if (const int* whole = std::get_if<int>(&value)) {
        target = static_cast<T>(*whole);
      } else if (const double* real = std::get_if<double>(&value)) {
        target = static_cast<T>(*real);
      } else {
        return false;
      }
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!std::holds_alternative<std::string_view>(value)) return false;
      target = std::string(std::get<std::string_view>(value));
    } else {
      if (!std::holds_alternative<T>(value)) return false;
      target = std::get<T>(value);
    }
    return true;
  }
};

// Stores a new value in the named setting of the component, through its own
// published state; false when it publishes no editable setting of that name
// and kind (a read-only field, a computed value, something kept elsewhere).
bool editSetting(Component& component, std::string_view name, const FieldValue& value);

}  // namespace engine
