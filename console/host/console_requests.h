// What the console's Java side asks of the machine it runs on (safe area,
// cursor, quitting, who takes the input), from any Java thread. Requests
// are kept here and reach the engine at the start of its next frame.
#pragma once

namespace engine {
class Engine;
}

namespace console::host {

class ConsoleRequests {
 public:
  static void setSafeArea(float fraction);
  static void showCursor(bool visible);
  static void quit();
  static void useDefaultInput();
  static void useGenericAsKendroMouse();

  // The frame-start work of ENGINE: applies the pending screen requests.
  static void applyTo(engine::Engine& engine);

  // Controllers and keyboard are left to the engine's own input.
  static bool defaultInput();
  // The desktop mouse feeds the console's mouse words.
  static bool genericAsKendroMouse();
};

}  // namespace console::host
