// The window a scene runs in: an SDL window with a GL context (hidden, on SDL's
// offscreen driver with Mesa's software GL, when headless), the frame it shows,
// and the translation of keyboard, mouse and joystick events into the engine's
// input. One per process.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/engine.h"
#include "engine/render/frame_target.h"
#include "engine/render/frames_in_flight.h"
#include "engine/render/loaded_libraries.h"
#include "engine/texture.h"

struct SDL_Window;
union SDL_Event;

namespace engine::render {

struct WindowOptions {
  std::string title = "kivo-player";
  // No display needed: nothing is shown, frames are still drawn and read back.
  bool headless = false;
  // Open joysticks and game controllers (off: scripted input alone drives the run).
  bool devices = true;
  // Follow the screen mode's full-screen requests (off: always a window).
  bool fullScreen = true;
};

// A change seen on a game controller, as SDL reports it.
struct ControllerEvent {
  enum class Kind { Added, Removed, Button, Axis };
  Kind kind = Kind::Button;
  int controller = 0;  // the device's joystick slot: engine joystick controller + 1
  int control = 0;     // SDL_GameControllerButton or SDL_GameControllerAxis
  float value = 0.0f;  // button 0 or 1; sticks -1 … 1, triggers 0 … 1
  std::string name;    // Added: the controller's name
};

class WindowHost {
 public:
  // Opens the window at the engine's screen mode size; throws
  // std::runtime_error when SDL or the GL context cannot be set up.
  WindowHost(Engine& engine, WindowOptions options);
  // Destroy renderers drawing into frameTarget() before this.
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // A display is there (DISPLAY or WAYLAND_DISPLAY) and SDL can open windows on it.
  static bool displayAvailable();

  // Feeds pending window and device events into the engine's input; false
  // once the window has been closed.
  bool pumpEvents();
  // Shows the last frame drawn (scaled to the window) and follows changes of
  // the screen mode's size. A window leaves at most
  // FramesInFlight::WindowLimit frames queued in the driver, headless none.
  void present();
  // The last frame drawn, bottom row first, at the screen mode's size.
  Texture2D screenshot() const;

  FrameTarget& frameTarget() { return *target_; }
  bool headless() const { return options_.headless; }
  // "vendor renderer version" of the GL context.
  std::string glDescription() const;

  // Called from pumpEvents for every game-controller event, after the engine
  // input has been fed.
  void setControllerObserver(std::function<void(const ControllerEvent&)> observer) {
    controllerObserver_ = std::move(observer);
  }

 private:
  struct Devices;
  void handleDevice(const SDL_Event& event);
  void notify(ControllerEvent event) const;
  void handle(const SDL_Event& event, bool& open);
  glm::vec2 toScreenPixels(int windowX, int windowY) const;
  void shutDownSdl();

  Engine& engine_;
  WindowOptions options_;
  std::set<std::string> librariesBeforeSdl_ = loadedLibraries();
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  std::unique_ptr<FrameTarget> target_;
  std::unique_ptr<FramesInFlight> framesInFlight_;
  std::unique_ptr<Devices> devices_;
  glm::ivec2 appliedModeSize_{0};
  int swapInterval_ = -1;
  bool cursorShown_ = true;  // SDL shows the cursor until told otherwise
  bool appliedFullScreen_ = false;
  std::function<void(const ControllerEvent&)> controllerObserver_;
};

}  // namespace engine::render
