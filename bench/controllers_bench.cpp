// Cost of the mapping framework per frame: one UpdateControllers plus the
// sticks, triggers and six buttons of four players, with four pads attached
// and with none.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "controllers/kivo_input.h"
#include "engine/engine.h"

namespace {

constexpr KivoPlayer players[] = {KivoPlayer::P01, KivoPlayer::P02, KivoPlayer::P03, KivoPlayer::P04};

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
  attach(std::vector<std::string>(4, "Controller (XBOX 360 For Windows)"));
  engine::EngineInput& input = benchEngine().input();
  for (int joystick = 1; joystick <= 4; ++joystick) {
    for (int axis = 1; axis <= 8; ++axis) input.setJoystickAxis(joystick, axis, 0.5f);
  }
  KivoInput::UpdateControllers();  // the probe binds player 1 to the moving pad
  for (auto _ : state) playFrame();
}
BENCHMARK(BM_FourPlayersFrame);

void BM_NoControllerFrame(benchmark::State& state) {
  attach({});
  for (auto _ : state) playFrame();
}
BENCHMARK(BM_NoControllerFrame);

}  // namespace
