// The host loop of kivo-player.
#include "app/player.h"

#include <chrono>
#include <fstream>
#include <thread>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/autopilot.h"
#include "app/file_log_sink.h"
#include "app/input_script.h"
#include "app/state_dump.h"
#include "console/host/console_controllers.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/window_host.h"
#include "platform/input/kivo_input.h"
#include "platform/input/kivo_sdk_statics.h"
#include "scenes/build_list.h"

namespace app {

namespace {

constexpr double DefaultDt = 1.0 / 60.0;
// Headless runs with nothing else to end them stop after ten seconds of play
// (with a script: ten seconds after its last event).
constexpr long DefaultHeadlessFrames = 600;
// An autopilot mission that has not ended after this much game time never will.
constexpr double AutopilotSecondsPerMission = 600.0;

bool resolveScene(const engine::Engine& engine, const std::string& scene, int& index) {
  if (scene.empty()) {
    index = 0;
    return !engine.buildList().empty();
  }
  const auto& list = engine.buildList();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].name == scene || std::to_string(i) == scene) {
      index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return true;
}

// The platform input refresh at the start of each frame. This is the
// callback receiver's job; it moves there when the receiver exists.
void refreshPlatformInput() {
  if (KivoSDK::s_useDefaultInput) return;
  try {
    KivoSDK::KivoInput::UpdateInputFrame();
    KivoSDK::KivoInput::ClearButtonStates();
  } catch (const std::exception& failure) {
    engine::Log::error("Platform input refresh failed: {0}", failure.what());
  }
}

bool writeScreenshot(const engine::render::WindowHost& window, const std::string& path) {
  const std::vector<uint8_t> png = window.screenshot().encodeToPng();
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (png.empty() || !out) {
    engine::Log::error("Cannot write the screenshot to '{0}'", path);
    return false;
  }
  return true;
}

// Frame pacing of windowed runs: the only reader of the system's clock.
class RealTimePacer {
 public:
  // The length of the frame about to run, after waiting for the target rate.
  double nextFrame(int targetFrameRate) {
    using Clock = std::chrono::steady_clock;
    if (targetFrameRate > 0) {
      const auto due = last_ + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(1.0 / targetFrameRate));
      std::this_thread::sleep_until(due);
    }
    const auto now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return std::clamp(dt, 1e-4, 0.1);  // a stalled frame does not become a jump
  }

 private:
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace

int runPlayer(const PlayerOptions& options, std::ostream& out) {
  std::vector<std::shared_ptr<engine::LogSink>> sinks{std::make_shared<engine::StderrLogSink>()};
  if (!options.logFile.empty()) {
    auto file = std::make_shared<FileLogSink>(options.logFile);
    if (!file->good()) {
      out << "kivo-player: cannot write the log file '" << options.logFile << "'\n";
      return 2;
    }
    sinks.push_back(file);
  }
  engine::Log::setSinks(sinks);

  std::unique_ptr<InputScriptPlayer> script;
  if (!options.scriptFile.empty()) {
    std::string text;
    if (!readFile(options.scriptFile, text)) {
      out << "kivo-player: cannot read the script '" << options.scriptFile << "'\n";
      return 2;
    }
    ParsedScript parsed = parseInputScript(text);
    if (!parsed.error.empty()) {
      out << "kivo-player: " << options.scriptFile << ": " << parsed.error << "\n";
      return 2;
    }
    script = std::make_unique<InputScriptPlayer>(std::move(parsed.events));
  }

  engine::Engine engine;
  engine.screen().setPlatform(options.platform);
  engine.random().seed(options.seed);
  registerGameScenes(engine);
  int startScene = 0;
  if (!resolveScene(engine, options.scene, startScene)) {
    out << "kivo-player: no scene '" << options.scene << "' in the build list\n";
    return 2;
  }
  engine.addFrameStartHook(refreshPlatformInput);

  // A window when asked for one and a display is there; an offscreen one
  // when a headless run must draw its frames for a screenshot.
  bool headless = options.headless;
  if (!headless && !engine::render::WindowHost::displayAvailable()) {
    engine::Log::info("No display: running headless");
    headless = true;
  }
  std::unique_ptr<engine::render::WindowHost> window;
  std::unique_ptr<engine::render::GlRenderer> renderer;
  console::host::ConsoleControllers controllers;
  if (!headless || !options.screenshotFile.empty()) {
    try {
      window = std::make_unique<engine::render::WindowHost>(
          engine, engine::render::WindowOptions{"kivo-player", headless, !headless});
      renderer = std::make_unique<engine::render::GlRenderer>(window->frameTarget());
    } catch (const std::exception& failure) {
      out << "kivo-player: cannot open a window: " << failure.what() << "\n";
      return 1;
    }
    engine.setRenderer(renderer.get());
    window->setControllerObserver(
        [&controllers](const engine::render::ControllerEvent& event) { controllers.onControllerEvent(event); });
  }
  RealTimePacer pacer;

  const double fixedDt = options.dt.value_or(DefaultDt);
  const bool realTime = !headless && !options.dt;
  std::optional<long> frameLimit = options.frames;
  const bool openEnded = !frameLimit && headless && !options.autopilot;
  if (openEnded && !script) frameLimit = DefaultHeadlessFrames;

  std::unique_ptr<Autopilot> autopilot;
  if (options.autopilot) autopilot = std::make_unique<Autopilot>(options.missions);

  engine.loadSceneNow(startScene);
  long frame = 0;
  bool gaveUp = false;
  while (!frameLimit || frame < *frameLimit) {
    const double dt = realTime ? pacer.nextFrame(engine.screen().targetFrameRate()) : fixedDt;
    if (window && !headless) {
      if (!window->pumpEvents()) break;
      controllers.feedKeyboard(engine.input());
    }
    if (script) {
      script->feedDue(engine, frame + 1, engine.clock().time() + dt);
      if (script->quitRequested()) break;
      if (openEnded && !frameLimit && script->finished()) frameLimit = frame + DefaultHeadlessFrames;
    }
    if (autopilot) {
      autopilot->beforeFrame(engine);
      if (headless && !frameLimit && engine.clock().time() > AutopilotSecondsPerMission * options.missions) {
        gaveUp = true;
        break;
      }
    }
    engine.step(dt);
    ++frame;
    if (window) window->present();
    if (engine.screen().quitRequested()) break;
    if (autopilot && autopilot->finished()) break;  // after drawing the title once more
  }

  out << "Ran " << frame << " frames (" << engine.clock().time() << " s of game time), scene '"
      << engine.activeSceneName() << "'\n";
  int exitCode = 0;
  if (autopilot) {
    const auto& results = autopilot->results();
    for (size_t i = 0; i < results.size(); ++i) {
      out << "Mission " << i + 1 << ": score " << results[i].score << ", hits " << results[i].hits << ", duration "
          << results[i].duration << " s\n";
    }
    if (gaveUp) {
      out << "kivo-player: the autopilot gave up: the mission did not end\n";
      exitCode = 1;
    }
  }
  if (!options.dumpStateFile.empty() && !writeStateDump(engine, options.dumpStateFile)) exitCode = 1;
  if (window && !options.screenshotFile.empty() && !writeScreenshot(*window, options.screenshotFile)) exitCode = 1;
  engine.setRenderer(nullptr);
  return exitCode;
}

}  // namespace app
