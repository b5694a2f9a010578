// The JSON state dump: the loaded scene, every live object with its active
// states and transform, and what each component publishes of itself.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

nlohmann::json dumpState(engine::Engine& engine);
// False (with the reason logged) when the file cannot be written.
bool writeStateDump(engine::Engine& engine, const std::string& path);

}  // namespace app
