// Building the JSON state dump through the components' published fields.
#include "app/state_dump.h"

#include "app/output_file.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace app {

namespace {

// Collects published fields into {"fields": {...}, "readOnly": [...]}.
class JsonStateWriter final : public engine::StateWriter {
 public:
  using engine::StateWriter::field;
  void field(std::string_view name, bool value, engine::FieldAccess access) override { put(name, value, access); }
  void field(std::string_view name, int value, engine::FieldAccess access) override { put(name, value, access); }
  void field(std::string_view name, double value, engine::FieldAccess access) override { put(name, value, access); }
  void field(std::string_view name, std::string_view value, engine::FieldAccess access) override {
    put(name, std::string(value), access);
  }
  void field(std::string_view name, glm::vec2 value, engine::FieldAccess access) override {
    put(name, nlohmann::json::array({value.x, value.y}), access);
  }
  void field(std::string_view name, glm::vec3 value, engine::FieldAccess access) override {
    put(name, nlohmann::json::array({value.x, value.y, value.z}), access);
  }
  void field(std::string_view name, glm::vec4 value, engine::FieldAccess access) override {
    put(name, nlohmann::json::array({value.x, value.y, value.z, value.w}), access);
  }
  nlohmann::json fields = nlohmann::json::object();
  nlohmann::json readOnly = nlohmann::json::array();

 private:
  void put(std::string_view name, nlohmann::json value, engine::FieldAccess access) {
    fields[std::string(name)] = std::move(value);
    if (access == engine::FieldAccess::ReadOnly) readOnly.push_back(std::string(name));
  }
};

nlohmann::json vector3(glm::vec3 value) { return nlohmann::json::array({value.x, value.y, value.z}); }

}  // namespace

nlohmann::json dumpState(engine::Engine& engine) {
  nlohmann::json dump;
  dump["frame"] = engine.clock().frameCount();
  dump["time"] = engine.clock().time();
  dump["scene"] = {{"index", engine.activeSceneIndex()}, {"name", engine.activeSceneName()}};
  nlohmann::json objects = nlohmann::json::array();
  for (engine::SceneObject* object : engine.allObjects()) {
    nlohmann::json entry;
    entry["name"] = object->name();
    entry["tag"] = object->tag();
    entry["activeSelf"] = object->activeSelf();
    entry["activeInHierarchy"] = object->activeInHierarchy();
    entry["keptAcrossLoads"] = object->keptAcrossLoads();
    entry["parent"] = object->parent() != nullptr ? nlohmann::json(object->parent()->name()) : nlohmann::json();
    entry["position"] = vector3(object->transform().position());
    entry["eulerAngles"] = vector3(object->transform().eulerAngles());
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object->components()) {
      if (component->destroyed()) continue;
      JsonStateWriter writer;
      component->publishState(writer);
      components.push_back({{"type", component->typeName()}, {"fields", writer.fields}, {"readOnly", writer.readOnly}});
    }
    entry["components"] = std::move(components);
    objects.push_back(std::move(entry));
  }
  dump["objects"] = std::move(objects);
  return dump;
}

bool writeStateDump(engine::Engine& engine, const std::string& path) {
  const std::string problem = replaceFile(path, dumpState(engine).dump(2) + "\n");
  if (!problem.empty()) {
    engine::Log::error("Cannot write the state dump to '{0}': {1}", path, problem);
    return false;
  }
  return true;
}

}  // namespace app
