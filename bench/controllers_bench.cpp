// The mapping framework's four-player frame beside the same frame on SDL2's
// game controllers over four virtual joysticks with a mapping: per frame one
// button of every pad toggles, the state latches (our engine input's frame
// start, SDL's controller update), and a game reads two sticks after the dead
// zone, two triggers after the threshold and six buttons with down and up edges.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/peer_ratio.h"
#include "controllers/kivo_input.h"
#include "engine/engine.h"

namespace {

constexpr int PADS = 4;
constexpr KivoPlayer players[PADS] = {KivoPlayer::P01, KivoPlayer::P02, KivoPlayer::P03, KivoPlayer::P04};
constexpr float DEAD_ZONE = 0.25f;  // the framework's defaults, applied to SDL's answers alike
constexpr float TRIGGER_THRESHOLD = 0.1f;

// What a four-player game asks of the framework each frame.
void playFrame() {
  KivoInput::UpdateControllers();
  for (const KivoPlayer player : players) {
    benchmark::DoNotOptimize(KivoInput::GetJoystick(KivoJoystick::LeftStick, player));
    benchmark::DoNotOptimize(KivoInput::GetJoystick(KivoJoystick::RightStick, player));
    benchmark::DoNotOptimize(KivoInput::GetTrigger(KivoTrigger::Left, player));
    benchmark::DoNotOptimize(KivoInput::GetTrigger(KivoTrigger::Right, player));
    benchmark::DoNotOptimize(KivoInput::GetButton(KivoButton::P, player));
    benchmark::DoNotOptimize(KivoInput::GetButtonDown(KivoButton::M, player));
    benchmark::DoNotOptimize(KivoInput::GetButtonUp(KivoButton::H, player));
    benchmark::DoNotOptimize(KivoInput::GetButton(KivoButton::W, player));
    benchmark::DoNotOptimize(KivoInput::GetButtonDown(KivoButton::DU, player));
    benchmark::DoNotOptimize(KivoInput::GetButton(KivoButton::LT, player));
  }
}

// KivoInput's state lives for the process, so one engine and one set-up serve
// both cases: the pads are attached or detached by a plug check.
engine::Engine& benchEngine() {
  static engine::Engine instance;
  return instance;
}

void attach(std::vector<std::string> names) {
  engine::Engine& engine = benchEngine();
  KivoInput::SetPlugCheckInterval(0.0f);
  engine.input().setJoystickNames(std::move(names));
  engine.step(1.0 / 60.0);
  KivoInput::UpdateControllers();
  KivoInput::SetPlugCheckInterval(3600.0f);  // no further checks while measuring
}

void BM_FourPlayersFrame(benchmark::State& state) {
  attach(std::vector<std::string>(PADS, "Controller (XBOX 360 For Windows)"));
  engine::EngineInput& input = benchEngine().input();
  for (int joystick = 1; joystick <= PADS; ++joystick) {
    for (int axis = 1; axis <= 8; ++axis) input.setJoystickAxis(joystick, axis, 0.5f);
  }
  KivoInput::UpdateControllers();  // the probe binds player 1 to the moving pad
  bool pressed = false;
  for (auto _ : state) {
    pressed = !pressed;
    for (int joystick = 1; joystick <= PADS; ++joystick) {
      input.setKey(engine::KeyCode::joystickButton(joystick, 3), pressed);  // M on this layout
    }
    input.beginFrame();
    playFrame();
  }
}
BENCHMARK(BM_FourPlayersFrame);

void BM_NoControllerFrame(benchmark::State& state) {
  attach({});
  for (auto _ : state) playFrame();
}
BENCHMARK(BM_NoControllerFrame);

// --- the peer: SDL2's game-controller layer ---

// Four virtual pads laid out like the framework's Xbox 360 table: six axes,
// eleven buttons and a hat for the D-pad.
constexpr int SDL_AXES = 6, SDL_BUTTONS = 11, SDL_HATS = 1;
constexpr const char* SDL_MAPPING_FIELDS =
    ",Kivo Bench Pad,a:b0,b:b1,x:b2,y:b3,leftshoulder:b4,rightshoulder:b5,back:b6,start:b7,guide:b8,"
    "leftstick:b9,rightstick:b10,leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5,"
    "dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,";

float stickValue(Sint16 raw) { return static_cast<float>(raw) / 32767.0f; }

glm::vec2 circularDeadZone(float x, float y) {
  if (x * x + y * y < DEAD_ZONE * DEAD_ZONE) return {0.0f, 0.0f};
  return {x, y};
}

float trigger(Sint16 raw) {
  const float value = stickValue(raw);
  return value < TRIGGER_THRESHOLD ? 0.0f : value;
}

// The buttons a game reads, with the last frame's held state for the edges
// that SDL leaves to its caller.
struct SdlPad {
  SDL_Joystick* joystick = nullptr;
  SDL_GameController* controller = nullptr;
  bool wasM = false, wasH = false, wasUp = false;
};

class SdlPads {
 public:
  bool open() {
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");  // only our virtual pads
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) return fail("SDL_Init");
    // Polled through SDL_GameControllerUpdate, as a game loop without events does.
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_GameControllerEventState(SDL_IGNORE);
    for (SdlPad& pad : pads_) {
      const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_AXES, SDL_BUTTONS, SDL_HATS);
      if (index < 0) return fail("SDL_JoystickAttachVirtual");
      char guid[33];
      SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
      if (SDL_GameControllerAddMapping((std::string(guid) + SDL_MAPPING_FIELDS).c_str()) < 0) {
        return fail("SDL_GameControllerAddMapping");
      }
      pad.controller = SDL_GameControllerOpen(index);
      if (pad.controller == nullptr) return fail("SDL_GameControllerOpen");
      pad.joystick = SDL_GameControllerGetJoystick(pad.controller);
      for (int axis = 0; axis < SDL_AXES; ++axis) SDL_JoystickSetVirtualAxis(pad.joystick, axis, 16384);
      SDL_JoystickSetVirtualHat(pad.joystick, 0, SDL_HAT_RIGHTDOWN);
    }
    return true;
  }

  ~SdlPads() {
    for (SdlPad& pad : pads_) {
      if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
    }
    SDL_Quit();
  }

  void press(bool pressed) {
    for (SdlPad& pad : pads_) SDL_JoystickSetVirtualButton(pad.joystick, 1, pressed ? 1 : 0);  // B, our M
  }

  void playFrame() {
    SDL_GameControllerUpdate();
    for (SdlPad& pad : pads_) {
      SDL_GameController* c = pad.controller;
      benchmark::DoNotOptimize(circularDeadZone(stickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX)),
                                                stickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY))));
      benchmark::DoNotOptimize(circularDeadZone(stickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX)),
                                                stickValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY))));
      const float left = trigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
      benchmark::DoNotOptimize(left);
      benchmark::DoNotOptimize(trigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
      benchmark::DoNotOptimize(SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_A) != 0);
      const bool m = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_B) != 0;
      benchmark::DoNotOptimize(m && !pad.wasM);
      const bool h = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_X) != 0;
      benchmark::DoNotOptimize(!h && pad.wasH);
      benchmark::DoNotOptimize(SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_Y) != 0);
      const bool up = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP) != 0;
      benchmark::DoNotOptimize(up && !pad.wasUp);
      benchmark::DoNotOptimize(left > 0.0f);  // LT as a button
      pad.wasM = m, pad.wasH = h, pad.wasUp = up;
    }
  }

 private:
  bool fail(const char* step) {
    std::fprintf(stderr, "%s failed: %s\n", step, SDL_GetError());
    return false;
  }

  std::array<SdlPad, PADS> pads_;
};

void BM_Sdl2FourPlayersFrame(benchmark::State& state) {
  SdlPads pads;
  if (!pads.open()) {
    state.SkipWithError("SDL2's game controllers are not available");
    return;
  }
  bool pressed = false;
  for (auto _ : state) {
    pressed = !pressed;
    pads.press(pressed);
    pads.playFrame();
  }
}
BENCHMARK(BM_Sdl2FourPlayersFrame);

const bench::PeerPair fourPlayers{"BM_FourPlayersFrame", "BM_Sdl2FourPlayersFrame"};

}  // namespace
