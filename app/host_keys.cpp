// Ctrl+Q quits; F11 and Alt+Return switch between a window and full screen;
// F8 mutes and unmutes the sound.
#include "app/host_keys.h"

#include "engine/engine.h"

namespace app {

namespace {

using namespace engine::KeyCode;

constexpr int F8 = F1 + 7, F11 = F1 + 10;

bool either(const engine::EngineInput& input, int a, int b) { return input.key(a) || input.key(b); }

// Went down since the last frame, even if already released again.
bool pressed(const engine::EngineInput& input, int key) { return input.keyDownPending(key); }

}  // namespace

void HostKeys::beforeFrame(engine::Engine& engine) {
  const engine::EngineInput& input = engine.input();
  engine::Screen& screen = engine.screen();
  if (pressed(input, 'q') && either(input, LeftControl, RightControl)) screen.requestQuit();
  if (pressed(input, F11) || (pressed(input, Return) && either(input, LeftAlt, RightAlt))) {
    engine::ScreenMode mode = screen.mode();
    const bool full = mode.mode != engine::FullScreenMode::Windowed;
    screen.setResolution(mode.width, mode.height,
                         full ? engine::FullScreenMode::Windowed : engine::FullScreenMode::FullScreenWindow,
                         mode.refreshRate);
  }
  if (pressed(input, F8)) engine.audio().setMuted(!engine.audio().muted());
}

}  // namespace app
