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
  // Starts as an empty object, since a default json is null: a component that publishes nothing is
  // dumped with {} and not null.
  nlohmann::json fields = nlohmann::json::object();
  nlohmann::json readOnly = nlohmann::json::array();

 protected:
  // Called for each field a component publishes. The visitor turns whichever type the value holds
  // into JSON. A name written twice keeps its last value in fields.
  void write(std::string_view name, const engine::FieldValue& value, engine::FieldAccess access,
             const engine::FieldStorage*) override {
    fields[std::string(name)] = std::visit(
        [](const auto& each) -> nlohmann::json {
          using T = std::decay_t<decltype(each)>;
          // Copied into a string that the JSON owns, because the dump outlives this call and the
          // view may not.
          if constexpr (std::is_same_v<T, std::string_view>) {
            return std::string(each);
          } else if constexpr (std::is_same_v<T, glm::vec2>) {
            return nlohmann::json::array({each.x, each.y});
          } else if constexpr (std::is_same_v<T, glm::vec3>) {
            return nlohmann::json::array({each.x, each.y, each.z});
          } else if constexpr (std::is_same_v<T, glm::vec4>) {
            return nlohmann::json::array({each.x, each.y, each.z, each.w});
          } else {
            // The remaining types have to convert to JSON by themselves. A new field type that
            // cannot do so needs its own branch above, or this does not compile.
            return each;
          }
        },
        value);
    if (access == engine::FieldAccess::ReadOnly) readOnly.push_back(std::string(name));
  }
};

nlohmann::json vector3(glm::vec3 value) { return nlohmann::json::array({value.x, value.y, value.z}); }

}  // namespace

nlohmann::json dumpState(engine::Engine& engine) {
  nlohmann::json dump;
  dump["frame"] = engine.clock().frameCount();
  dump["time"] = engine.clock().time();
  // nlohmann reads a list of pairs that each start with a string as an object, so this becomes
  // {"index": 0, "name": "..."} and not nested arrays.
  dump["scene"] = {{"index", engine.activeSceneIndex()}, {"name", engine.activeSceneName()}};
  nlohmann::json objects = nlohmann::json::array();
  for (engine::SceneObject* object : engine.allObjects()) {
    nlohmann::json entry;
    entry["name"] = object->name();
    entry["tag"] = object->tag();
    entry["activeSelf"] = object->activeSelf();
    entry["activeInHierarchy"] = object->activeInHierarchy();
    entry["keptAcrossLoads"] = object->keptAcrossLoads();
    // An object without a parent gets null. Parents are given by name only, so two parents of the
    // same name look alike in the dump.
    entry["parent"] = object->parent() != nullptr ? nlohmann::json(object->parent()->name()) : nlohmann::json();
    entry["position"] = vector3(object->transform().position());
    entry["eulerAngles"] = vector3(object->transform().eulerAngles());
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object->components()) {
      // A destroyed component can still be in the list; it is left out, so the dump shows live
      // ones only.
      if (component->destroyed()) continue;
      // A new writer for each component keeps its fields apart from those of the one before.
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
  // Published texts hold what others wrote (the catalogue's items, their
  // files): bytes that are not UTF-8 are written as U+FFFD, not thrown at.
  const std::string text = dumpState(engine).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  const std::string problem = replaceFile(path, text + "\n");
  if (!problem.empty()) {
    engine::Log::error("Cannot write the state dump to '{0}': {1}", path, problem);
    return false;
  }
  return true;
}

}  // namespace app
