// A state writer for tests: keeps each published field's text and access by name.
#pragma once

#include <map>
#include <string>

#include "engine/state_writer.h"

namespace engine_test {

// Catches what a component publishes, so that a test can look fields up by name afterwards. Each
// call to write notes whether storage came with the field, turns the value into text and hands it
// to put. Both maps keep the last entry when a name is published twice.
class RecordingStateWriter final : public engine::StateWriter {
 public:
  struct Entry {
    std::string value;
    engine::FieldAccess access = engine::FieldAccess::Setting;
  };
  std::map<std::string, Entry> fields;

  // Whether the last field of each name came with a place to edit it.
  std::map<std::string, bool> editable;

 protected:
  void write(std::string_view name, const engine::FieldValue& value, engine::FieldAccess access,
             const engine::FieldStorage* storage) override {
    // Keeps only whether the pointer was set, so nothing here refers to the component later.
    editable[std::string(name)] = storage != nullptr;
    put(name,
        std::visit(
            [](const auto& each) -> std::string {
              using T = std::decay_t<decltype(each)>;
              if constexpr (std::is_same_v<T, bool>) {
                return each ? "true" : "false";
              } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, double>) {
                // An int 7 becomes "7", while a double 4.75 becomes "4.750000"; expected texts
                // need those six decimals.
                return std::to_string(each);
              } else if constexpr (std::is_same_v<T, std::string_view>) {
                return std::string(each);
              } else if constexpr (std::is_same_v<T, glm::vec2>) {
                return "vec2";
              } else if constexpr (std::is_same_v<T, glm::vec3>) {
                // Only the kind is recorded, so two different vectors give equal text; compare the
                // member itself to check its components.
                return "vec3";
              } else {
                return "vec4";
              }
            },
            value),
        access);
  }

 private:
  void put(std::string_view name, std::string value, engine::FieldAccess access) {
    fields[std::string(name)] = {std::move(value), access};
  }
};

}  // namespace engine_test
