// SDL window, GL context and event translation. Windows get a 3.3 core
// context through GLX or Wayland's EGL; headless runs get the same profile
// from SDL's offscreen driver (EGL pbuffers on Mesa's llvmpipe).
#include "engine/render/window_host.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include "engine/engine_input.h"
#include "engine/render/gl.h"
#include "engine/render/joystick_slots.h"
#include "engine/render/loaded_libraries.h"
#include "engine/render/sdl_input_codes.h"
#include "engine/render/text_layout.h"

namespace engine::render {

namespace {

// Runs the SDL window, its GL context and the input devices for one engine. pumpEvents drains
// SDL's queue into the engine's input, with device events going on to handleDevice, and present
// shows the frame target in the window. Joysticks feed the engine input through their slots, while
// controller events go only to the observer. Start-up and shut-down order matters: GL objects and
// devices must go before the context and SDL do.
float scaledAxis(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

// SDL keeps only its latest error, so this is called right after the failure, before any clean-up.
std::runtime_error sdlFailure(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

// A variable set to an empty string counts as unset.
bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0';
}

}  // namespace

// Open device handles by SDL instance id, which stays the same while a device is connected. Each
// map entry owns one open, closed on removal or by the destructor, which must run before SDL
// quits. A gamepad is in both maps, a plain joystick only in the first.
struct WindowHost::Devices {
  JoystickSlots slots;
  std::map<SDL_JoystickID, SDL_Joystick*> joysticks;
  std::map<SDL_JoystickID, SDL_GameController*> controllers;

  ~Devices() {
    for (const auto& [id, controller] : controllers) SDL_GameControllerClose(controller);
    for (const auto& [id, joystick] : joysticks) SDL_JoystickClose(joystick);
  }
};

// Once SDL has started, each failure passes through the catch block, since the destructor does not
// run for a constructor that throws. A failed SDL_Init is thrown before that block.
WindowHost::WindowHost(Engine& engine, WindowOptions options) : engine_(engine), options_(std::move(options)) {
  // Override priority makes the hint win over a video driver named in the environment.
  if (options_.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // Controllers keep driving the game while another window has the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  const Uint32 systems = SDL_INIT_VIDEO | (options_.devices ? SDL_INIT_GAMECONTROLLER : 0u);
  if (SDL_Init(systems) != 0) throw sdlFailure("SDL does not start");
  try {
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames are drawn into the frame target, which has its own depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const Screen& screen = engine_.screen();
    // A screen side of 0 becomes 1, so neither the window nor the frame target is made with an
    // empty size. present clamps the same way, so the comparison there sees only real changes.
    appliedModeSize_ = {std::max(screen.width(), 1), std::max(screen.height(), 1)};
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options_.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               appliedModeSize_.x, appliedModeSize_.y, flags);
    if (window_ == nullptr) throw sdlFailure("the window cannot be opened");
    // SDL also makes the new context current, so the objects made below can use GL at once.
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) throw sdlFailure("no OpenGL 3.3 context");
    // Headless frames are only read back, and each frame queued in the
    // software rasterizer holds its bins (about 2.3 MB at 1280 x 720), so
    // each is finished before the next; the rasterizer is the run's pace anyway.
    target_ = std::make_unique<FrameTarget>(appliedModeSize_.x, appliedModeSize_.y, options_.headless);
    framesInFlight_ = std::make_unique<FramesInFlight>(options_.headless ? 0 : FramesInFlight::WindowLimit);
    devices_ = std::make_unique<Devices>();
  } catch (...) {
    shutDownSdl();
    throw;
  }
}

// The resets are explicit because members are otherwise destroyed after this body, when the
// context and SDL are already gone.
WindowHost::~WindowHost() {
  devices_.reset();
  framesInFlight_.reset();
  target_.reset();
  shutDownSdl();
}

// Shared by the destructor and the constructor's catch block, hence the null checks: the window or
// context may not have been made yet.
void WindowHost::shutDownSdl() {
  // Destroying the last GL window already unloads the driver.
  keepLibrariesLoadedSince(librariesBeforeSdl_);
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

// Tries a real video start rather than trusting the environment variables, which may name a
// display that does not answer. If video is already running it is only asked for its driver and
// left running.
bool WindowHost::displayAvailable() {
  if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) return false;
  const bool running = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  const std::set<std::string> librariesBefore = loadedLibraries();
  if (!running && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Has to come before video quits below, as that would unload the libraries the trial start
  // brought in.
  keepLibrariesLoadedSince(librariesBefore);
  // SDL falls back to drivers that show nothing when no display answers.
  const char* driver = SDL_GetCurrentVideoDriver();
  // Worked out while video is up, since SDL names no driver after it has quit.
  const bool real = driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
  if (!running) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Only a full shut-down lets go of what video brought up along (the D-Bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
  return real;
}

// Returns false if a quit or close came up, but still handles the rest of the queue first.
// Handlers only ever clear the flag, so a later event cannot undo a close.
bool WindowHost::pumpEvents() {
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handle(event, open);
  return open;
}

void WindowHost::handle(const SDL_Event& event, bool& open) {
  EngineInput& input = engine_.input();
  switch (event.type) {
    case SDL_QUIT:
      open = false;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Erasing repeats while held, as typing does.
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) input.typeCharacter(U'\b');
      // Held keys stay held; auto-repeat is no new press.
      if (event.key.repeat == 0) {
        if (const int code = engineKeyCode(event.key.keysym.sym); code != KeyCode::None) {
          input.setKey(code, event.type == SDL_KEYDOWN);
        }
      }
      break;
    case SDL_TEXTINPUT:
      // SDL sends typed text as UTF-8, so it is decoded before typing: the bytes C3 A9 arrive as
      // the single character U+00E9.
      for (const char32_t character : decodeUtf8(event.text.text)) input.typeCharacter(character);
      break;
    case SDL_MOUSEMOTION:
      input.setMousePosition(toScreenPixels(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // The position is set before the button, so a press is recorded where it happened even
      // without a motion event before it.
      input.setMousePosition(toScreenPixels(event.button.x, event.button.y));
      if (const int button = engineMouseButton(event.button.button); button >= 0) {
        input.setKey(KeyCode::Mouse0 + button, event.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    case SDL_MOUSEWHEEL: {
      // With flipped scrolling SDL reports both axes negated; the sign turns them back, so the
      // engine sees one direction convention.
      const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.addMouseScroll({sign * static_cast<float>(event.wheel.x), sign * static_cast<float>(event.wheel.y)});
      break;
    }
    default:
      handleDevice(event);
  }
}

void WindowHost::handleDevice(const SDL_Event& event) {
  // Devices exist only from the end of the constructor to the start of the destructor.
  if (!devices_) return;
  EngineInput& input = engine_.input();
  Devices& devices = *devices_;
  switch (event.type) {
    case SDL_JOYDEVICEADDED: {
      // For an added device SDL gives an index into its current device list, not the instance id
      // that later events carry. The id is known only once the joystick is open.
      const int index = event.jdevice.which;
      SDL_Joystick* joystick = SDL_JoystickOpen(index);
      if (joystick == nullptr) return;
      const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
      if (devices.joysticks.count(id) != 0) {
        SDL_JoystickClose(joystick);  // already open: SDL counted the second open
        return;
      }
      devices.joysticks[id] = joystick;
      const char* name = SDL_JoystickName(joystick);
      const int slot = devices.slots.add(id, name != nullptr ? name : "");
      input.setJoystickNames(devices.slots.names());
      // A gamepad is opened a second time as a controller, so the same press can arrive both as a
      // joystick event and as a controller event.
      if (SDL_IsGameController(index) == SDL_TRUE) {
        if (SDL_GameController* controller = SDL_GameControllerOpen(index)) {
          devices.controllers[id] = controller;
          const char* controllerName = SDL_GameControllerName(controller);
          notify({ControllerEvent::Kind::Added, slot, 0, 0.0f, controllerName != nullptr ? controllerName : ""});
        }
      }
      break;
    }
    case SDL_JOYDEVICEREMOVED: {
      const SDL_JoystickID id = event.jdevice.which;
      // The slot is freed first, but its number is kept for the observer and for the releases
      // below.
      const auto slot = devices.slots.remove(id);
      if (const auto found = devices.controllers.find(id); found != devices.controllers.end()) {
        SDL_GameControllerClose(found->second);
        devices.controllers.erase(found);
        // Sent only for devices that were opened as controllers, matching the Added event.
        if (slot) notify({ControllerEvent::Kind::Removed, *slot, 0, 0.0f, {}});
      }
      if (const auto found = devices.joysticks.find(id); found != devices.joysticks.end()) {
        SDL_JoystickClose(found->second);
        devices.joysticks.erase(found);
      }
      if (!slot) return;
      // What a device that left was holding is let go.
      const int joystick = *slot + 1;
      // The engine counts joysticks and axes from 1, so slot 0 is joystick 1. Without these
      // releases an axis or button held at the moment of unplugging would stay held.
      for (int axis = 1; axis <= EngineInput::AxesPerJoystick; ++axis) input.setJoystickAxis(joystick, axis, 0.0f);
      if (joystick <= KeyCode::MaxJoystick) {
        for (int button = 0; button < KeyCode::JoystickButtonsPerJoystick; ++button) {
          input.setKey(KeyCode::joystickButton(joystick, button), false);
        }
      }
      input.setJoystickNames(devices.slots.names());
      break;
    }
    case SDL_JOYAXISMOTION:
      if (const auto slot = devices.slots.slotOf(event.jaxis.which)) {
        // SDL's axis 0 of slot 0 becomes axis 1 of joystick 1. The lowest raw value, -32768,
        // divides to slightly below -1 and is clamped to -1.
        input.setJoystickAxis(*slot + 1, event.jaxis.axis + 1, scaledAxis(event.jaxis.value));
      }
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      // Joysticks past MaxJoystick and buttons past the per-joystick count are dropped before a
      // key code is worked out for them. Axis motion has no such limit here.
      if (const auto slot = devices.slots.slotOf(event.jbutton.which);
          slot && *slot + 1 <= KeyCode::MaxJoystick && event.jbutton.button < KeyCode::JoystickButtonsPerJoystick) {
        input.setKey(KeyCode::joystickButton(*slot + 1, event.jbutton.button), event.type == SDL_JOYBUTTONDOWN);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto slot = devices.slots.slotOf(event.cbutton.which)) {
        // Buttons share the value field with axes: 1 for pressed, 0 for released.
        notify({ControllerEvent::Kind::Button, *slot, event.cbutton.button,
                event.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f, {}});
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (const auto slot = devices.slots.slotOf(event.caxis.which)) {
        notify({ControllerEvent::Kind::Axis, *slot, event.caxis.axis, scaledAxis(event.caxis.value), {}});
      }
      break;
    default:
      break;
  }
}

// Runs the observer straight away, inside pumpEvents, so it sees controller events in queue order.
// Without an observer they are dropped.
void WindowHost::notify(ControllerEvent event) const {
  if (controllerObserver_) controllerObserver_(event);
}

glm::vec2 WindowHost::toScreenPixels(int windowX, int windowY) const {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const glm::ivec2 frame = target_->size();
  const glm::ivec4 box = letterbox(frame, {width, height});
  // A box without area would mean dividing by zero below, so the point falls back to the origin.
  if (box.z <= 0 || box.w <= 0) return glm::vec2(0.0f);
  // Window rows run top down, the screen's bottom up.
  const glm::vec2 framePoint{
      static_cast<float>(windowX - box.x) * static_cast<float>(frame.x) / static_cast<float>(box.z),
      static_cast<float>(box.y + box.w - windowY) * static_cast<float>(frame.y) / static_cast<float>(box.w)};
  return frameToScreen(framePoint, frame, engine_.screen().safeArea());
}

// Brings the window in line with the engine's screen settings, then shows the frame. The applied
// values are remembered, so SDL is called only when a setting changes.
void WindowHost::present() {
  // The hidden window is never drawn to or swapped; the frame is only counted as submitted.
  if (options_.headless) {
    framesInFlight_->frameSubmitted();
    return;
  }
  const Screen& screen = engine_.screen();
  const glm::ivec2 modeSize{std::max(screen.width(), 1), std::max(screen.height(), 1)};
  // Full screen takes the desktop's size and keeps the frame letterboxed.
  const bool fullScreen = options_.fullScreen && screen.mode().mode != FullScreenMode::Windowed;
  if (fullScreen != appliedFullScreen_) {
    SDL_SetWindowFullscreen(window_, fullScreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    appliedFullScreen_ = fullScreen;
  }
  // Only a new screen mode resizes the window; a window the user resized keeps its size.
  if (modeSize != appliedModeSize_) {
    SDL_SetWindowSize(window_, modeSize.x, modeSize.y);
    appliedModeSize_ = modeSize;
  }
  // Each positive count means a swap interval of 1, so a count of 2 also waits for one refresh.
  const int interval = screen.vSyncCount() > 0 ? 1 : 0;
  if (interval != swapInterval_) {
    SDL_GL_SetSwapInterval(interval);
    swapInterval_ = interval;
  }
  if (screen.cursorVisible() != cursorShown_) {
    SDL_ShowCursor(screen.cursorVisible() ? SDL_ENABLE : SDL_DISABLE);
    cursorShown_ = screen.cursorVisible();
  }
  int width = 0, height = 0;
  // Asked for after the mode and size changes above, and in pixels, which is what GL draws in.
  SDL_GL_GetDrawableSize(window_, &width, &height);
  target_->present({width, height});
  SDL_GL_SwapWindow(window_);
  framesInFlight_->frameSubmitted();
}

// Reads the frame target, not the window, so it works for headless runs too.
Texture2D WindowHost::screenshot() const { return target_->read(); }

std::string WindowHost::glDescription() const {
  auto text = [](GLenum name) {
    // glGetString returns null on failure, and a std::string must not be built from null.
    const auto* value = reinterpret_cast<const char*>(glGetString(name));
    return std::string(value != nullptr ? value : "?");
  };
  return text(GL_VENDOR) + " " + text(GL_RENDERER) + " " + text(GL_VERSION);
}

}  // namespace engine::render
