// A state writer for tests: keeps each published field's text and access by name.
#pragma once

#include <map>
#include <string>

#include "engine/state_writer.h"

namespace engine_test {

class RecordingStateWriter final : public engine::StateWriter {
 public:
  struct Entry {
    std::string value;
    engine::FieldAccess access = engine::FieldAccess::Setting;
  };
  std::map<std::string, Entry> fields;

  using engine::StateWriter::field;
  void field(std::string_view name, bool value, engine::FieldAccess access) override {
    put(name, value ? "true" : "false", access);
  }
  void field(std::string_view name, int value, engine::FieldAccess access) override {
    put(name, std::to_string(value), access);
  }
  void field(std::string_view name, double value, engine::FieldAccess access) override {
    put(name, std::to_string(value), access);
  }
  void field(std::string_view name, std::string_view value, engine::FieldAccess access) override {
    put(name, std::string(value), access);
  }
  void field(std::string_view name, glm::vec2, engine::FieldAccess access) override { put(name, "vec2", access); }
  void field(std::string_view name, glm::vec3, engine::FieldAccess access) override { put(name, "vec3", access); }
  void field(std::string_view name, glm::vec4, engine::FieldAccess access) override { put(name, "vec4", access); }

 private:
  void put(std::string_view name, std::string value, engine::FieldAccess access) {
    fields[std::string(name)] = {std::move(value), access};
  }
};

}  // namespace engine_test
