// Keys that belong to the program rather than to the console: quit, full
// screen and mute. Read from the engine input before each frame, so a script's
// engine keys work headless as typed keys do in a window.
#pragma once

namespace engine {
class Engine;
}

namespace app {

class HostKeys {
 public:
  void beforeFrame(engine::Engine& engine);
};

}  // namespace app
