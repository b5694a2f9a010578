// Fuzz target: any bytes as a kivo-player script. Whatever parses is played
// through frames into the native library and the engine input, which must
// then hold only finite values within their ranges.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/input_script.h"
#include "console/ndk/kivo_ndk.h"
#include "console/ndk/kivo_ndk_feed.h"
#include "engine/engine.h"

namespace {

constexpr int Frames = 120;

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const app::ParsedScript parsed = app::parseInputScript(std::string(reinterpret_cast<const char*>(data), size));
  require(parsed.error.empty() || parsed.events.empty());
  if (parsed.events.empty()) return 0;
  static engine::Engine engine;
  app::InputScriptPlayer player(parsed.events);
  // Long frames, so scripts reach their later seconds within the few frames a run gets.
  const double dt = 0.5;
  for (long frame = 1; frame <= Frames && !player.quitRequested(); ++frame) {
    player.feedDue(engine, frame, engine.clock().time() + dt);
    engine.step(dt);
  }
  for (int device = 0; device < 4; ++device) {
    for (int axis : {0, 1, 11, 14, 17, 18}) {
      const float value = getAxis(device, axis);
      require(std::isfinite(value) && value >= -1.0f && value <= 1.0f);
    }
  }
  for (int joystick = 1; joystick <= engine::EngineInput::MaxJoysticks; ++joystick) {
    for (int axis = 1; axis <= engine::EngineInput::AxesPerJoystick; ++axis) {
      require(std::isfinite(engine.input().joystickAxis(joystick, axis)));
    }
  }
  const glm::vec2 mouse = engine.input().mousePosition();
  require(std::isfinite(mouse.x) && std::isfinite(mouse.y));
  // Leave the library as a fresh process would find it for the next input.
  for (int device = 0; device < 4; ++device) kivo_ndk_detach_device(device);
  clearButtons();
  clearButtonStates();
  return 0;
}
