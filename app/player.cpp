// The host loop of kivo-player.
#include "app/player.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>

#include "app/autopilot.h"
#include "app/console_session.h"
#include "app/file_log_sink.h"
#include "app/input_file.h"
#include "app/inspector.h"
#include "app/log_overlay.h"
#include "app/input_recorder.h"
#include "app/host_keys.h"
#include "app/input_script.h"
#include "app/output_file.h"
#include "app/state_dump.h"
#include "app/stop_signals.h"
#include "app/wav_writer.h"
#include "console/host/console_controllers.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/audio_device.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/window_host.h"
#include "platform/input/ndk_wrapper.h"
#include "scenes/build_list.h"
#include "scenes/scene_kit.h"

namespace app {

namespace {

constexpr double DefaultDt = 1.0 / 60.0;
constexpr unsigned DefaultSeed = 12345;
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

// Far more than any hand-written or recorded script; a device that never
// ends (/dev/zero) stops here.
constexpr size_t MaxScriptBytes = size_t{16} << 20;

// Binds the native input library before the run: a wrong library fails at
// once instead of after a run without console input.
std::string nativeLibraryProblem() {
  try {
    KivoSDK::NdkWrapper::getKendroMouseInfo(0);
    return {};
  } catch (const KivoSDK::NdkBindError& failure) {
    return failure.what();
  }
}

bool writeScreenshot(const engine::render::WindowHost& window, const std::string& path) {
  const std::vector<uint8_t> png = window.screenshot().encodeToPng();
  const std::string problem =
      png.empty() ? "the frame could not be encoded"
                  : replaceFile(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  if (!problem.empty()) {
    engine::Log::error("Cannot write the screenshot to '{0}': {1}", path, problem);
    return false;
  }
  return true;
}

// Output files are checked before a long run, not after it; no two of the
// files may be one, so no output replaces the script or another output. The
// script's own screenshots and dumps count too; one of them named again
// is written again.
std::string filesProblem(const PlayerOptions& options, const std::vector<FrameOutput>& scriptOutputs) {
  const std::vector<std::pair<std::string, std::string>> files{{"the script", options.scriptFile},
                                                               {"the log file", options.logFile},
                                                               {"the state dump", options.dumpStateFile},
                                                               {"the screenshot", options.screenshotFile},
                                                               {"the recording", options.recordFile},
                                                               {"the sound recording", options.audioOutFile}};
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].second.empty()) continue;
    for (size_t k = i + 1; k < files.size(); ++k) {
      if (!files[k].second.empty() && sameFile(files[i].second, files[k].second)) {
        return "'" + files[k].second + "' is both " + files[i].first + " and " + files[k].first;
      }
    }
  }
  for (const auto& [what, path] : {files[2], files[3], files[5]}) {
    if (path.empty()) continue;
    if (std::string problem = outputPathProblem(path); !problem.empty()) {
      return "cannot write " + what + " to '" + path + "': it " + problem;
    }
  }
  for (const FrameOutput& output : scriptOutputs) {
    const std::string what =
        output.kind == FrameOutput::Kind::Screenshot ? "a screenshot of the script" : "a state dump of the script";
    for (const auto& [other, path] : files) {
      if (!path.empty() && sameFile(path, output.file)) return "'" + output.file + "' is both " + other + " and " + what;
    }
    if (std::string problem = outputPathProblem(output.file); !problem.empty()) {
      return "cannot write " + what + " to '" + output.file + "': it " + problem;
    }
  }
  return {};
}

// Frame pacing of windowed runs: the only reader of the system's clock. It
// keeps the frame lengths for the summary at the end of the run.
class RealTimePacer {
 public:
  // The length of the frame about to run, after waiting for the target rate
  // (60 when the game has not set one).
  double nextFrame(int targetFrameRate) {
    using Clock = std::chrono::steady_clock;
    const int rate = targetFrameRate > 0 ? targetFrameRate : DefaultFrameRate;
    const auto due = last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    // Sleep most of the way, then yield until due: sleeping alone overshoots by
    // up to a millisecond.
    std::this_thread::sleep_until(due - std::chrono::milliseconds(1));
    while (Clock::now() < due) std::this_thread::yield();
    const auto now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    if (started_) frames_.push_back(dt);
    started_ = true;
    return std::clamp(dt, 1e-4, 0.1);  // a stalled frame does not become a jump
  }

  // "median … ms, 99th percentile … ms over N frames" of the run so far.
  void logSummary() const {
    if (frames_.empty()) return;
    std::vector<double> sorted = frames_;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double share) {
      return sorted[std::min(sorted.size() - 1, static_cast<size_t>(share * static_cast<double>(sorted.size())))];
    };
    engine::Log::info("Frame pacing: median {0} ms, 99th percentile {1} ms over {2} frames",
                      std::to_string(at(0.5) * 1000.0), std::to_string(at(0.99) * 1000.0),
                      std::to_string(sorted.size()));
  }

 private:
  static constexpr int DefaultFrameRate = 60;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
  std::vector<double> frames_;
  bool started_ = false;
};

// One line per scene: build index and name (each padded to a column) and what it shows.
void printBuildList(const engine::Engine& engine, std::ostream& out) {
  size_t nameWidth = 0;
  for (const auto& scene : engine.buildList()) nameWidth = std::max(nameWidth, scene.name.size());
  const auto& list = engine.buildList();
  const size_t indexWidth = std::to_string(list.empty() ? 0 : list.size() - 1).size();
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string index = std::to_string(i);
    out << index << std::string(indexWidth - index.size(), ' ') << "  " << list[i].name
        << std::string(nameWidth - list[i].name.size(), ' ') << "  " << list[i].description << "\n";
  }
}

}  // namespace

int runPlayer(const PlayerOptions& options, std::ostream& out) {
  if (options.listScenes) {
    engine::Engine engine;
    registerBuildList(engine);
    printBuildList(engine, out);
    return 0;
  }
  const StopSignals signals;
  std::unique_ptr<InputScriptPlayer> script;
  ScriptHeader replayed;
  if (!options.scriptFile.empty()) {
    std::string text;
    if (std::string problem = readInputFile(options.scriptFile, MaxScriptBytes, text); !problem.empty()) {
      out << "kivo-player: cannot read the script '" << options.scriptFile << "': " << problem << "\n";
      return 2;
    }
    ParsedScript parsed = parseInputScript(text);
    if (!parsed.error.empty()) {
      out << "kivo-player: " << options.scriptFile << ": " << parsed.error << "\n";
      return 2;
    }
    script = std::make_unique<InputScriptPlayer>(std::move(parsed.events));
    replayed = parsed.header;
  }
  if (std::string problem = filesProblem(options, script ? script->outputFiles() : std::vector<FrameOutput>{});
      !problem.empty()) {
    out << "kivo-player: " << problem << "\n";
    return 2;
  }
  const std::shared_ptr<engine::CapturingLogSink> lastLogLines = LogOverlay::makeSink();
  std::vector<std::shared_ptr<engine::LogSink>> sinks{std::make_shared<engine::StderrLogSink>(), lastLogLines};
  std::shared_ptr<FileLogSink> logFile;
  if (!options.logFile.empty()) {
    logFile = std::make_shared<FileLogSink>(options.logFile);
    if (!logFile->good()) {
      out << "kivo-player: cannot write the log file '" << options.logFile << "'\n";
      return 2;
    }
    sinks.push_back(logFile);
  }
  engine::Log::setSinks(sinks);
  if (script) engine::Log::addSink(script->logWatch());
  // What the command line leaves open comes from a replayed recording's header.
  const std::string scene = options.scene.empty() ? replayed.scene.value_or("") : options.scene;
  const unsigned seed = options.seed.value_or(replayed.seed.value_or(DefaultSeed));
  const engine::RuntimePlatform platform =
      options.platform.value_or(replayed.platform.value_or(engine::RuntimePlatform::Android));

  engine::Engine engine;
  engine.screen().setPlatform(platform);
  engine.random().seed(seed);
  // The game dates its records by the engine's wall clock, which starts at the run's start.
  engine.clock().setWallClock(std::chrono::system_clock::now());
  registerBuildList(engine);
  int startScene = 0;
  if (!resolveScene(engine, scene, startScene)) {
    out << "kivo-player: no scene '" << scene << "' in the build list\n";
    return 2;
  }
  if (std::string problem = nativeLibraryProblem(); !problem.empty()) {
    out << "kivo-player: " << problem << "\n";
    return 1;
  }
  std::optional<ConsoleSession> console;
  if (!options.noConsole) console.emplace(options, engine);
  if (console && !console->problem().empty()) {
    out << "kivo-player: " << console->problem() << "\n";
    return console->problemExitCode();
  }
  // The receiver drives the platform input; a run that starts past the
  // preload scene gets it as that scene would have made it.
  if (startScene != 0) scene_kit::addCallbackReceiver(engine);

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
  const bool screenshots = !options.screenshotFile.empty() || (script && script->takesScreenshots());
  if (!headless || screenshots) {
    try {
      window = std::make_unique<engine::render::WindowHost>(
          engine, engine::render::WindowOptions{"kivo-player", headless, !headless, !options.windowed});
      renderer = std::make_unique<engine::render::GlRenderer>(window->frameTarget());
    } catch (const std::exception& failure) {
      out << "kivo-player: cannot open a window: " << failure.what() << "\n";
      return 1;
    }
    engine.setRenderer(renderer.get());
    renderer->measureGuiText(engine);
    window->setControllerObserver(
        [&controllers](const engine::render::ControllerEvent& event) { controllers.onControllerEvent(event); });
  }
  RealTimePacer pacer;
  engine.audio().setMasterVolume(options.volume);
  engine::render::AudioDevice speakers(headless);
  std::unique_ptr<WavWriter> sound;
  if (!options.audioOutFile.empty()) sound = std::make_unique<WavWriter>();

  // Frames have a fixed length unless a window measures them; a recorded run
  // has fixed frames so that its replay steps exactly the same times.
  const bool recording = !options.recordFile.empty();
  std::optional<double> fixedDt = options.dt ? options.dt : replayed.frameLength;
  if (!fixedDt && (headless || recording)) fixedDt = DefaultDt;
  const bool paced = !headless && (!options.dt || recording);
  std::optional<long> frameLimit = options.frames;
  const bool openEnded = !frameLimit && headless && !options.autopilot;
  if (openEnded && !script) frameLimit = DefaultHeadlessFrames;

  std::unique_ptr<Autopilot> autopilot;
  if (options.autopilot) autopilot = std::make_unique<Autopilot>(options.missions);

  // Headless frames cost the software rasterizer almost all of a run's time:
  // only the frames that are read are drawn (the last one, for the
  // screenshot), unless every frame is asked for.
  const bool drawAll = !headless || options.drawEveryFrame;
  bool lastFrameDrawn = false;
  std::unique_ptr<InputRecorder> recorder;
  if (recording) {
    const ScriptHeader header{engine.buildList()[static_cast<size_t>(startScene)].name, seed, fixedDt, platform};
    recorder = std::make_unique<InputRecorder>(options.recordFile, header, engine.input());
    if (!recorder->good()) {
      out << "kivo-player: cannot write the recording '" << options.recordFile << "'\n";
      return 2;
    }
    if (script) script->setPlatformEventObserver([&recorder](const ScriptEvent& event) { recorder->platformEventFed(event); });
  }

  engine.addGuiOverlay(std::make_shared<Inspector>(engine));
  engine.addGuiOverlay(std::make_shared<LogOverlay>(engine, lastLogLines));
  engine.loadSceneNow(startScene);
  long frame = 0;
  bool gaveUp = false;
  bool failedOutput = false;
  HostKeys hostKeys;
  while ((!frameLimit || frame < *frameLimit) && StopSignals::received() == 0) {
    if (recorder) recorder->beginFrame(frame + 1);
    const double measuredDt = paced ? pacer.nextFrame(engine.screen().targetFrameRate()) : 0.0;
    const double dt = fixedDt.value_or(measuredDt);
    if (window && !headless && !window->pumpEvents()) break;
    if (script) {
      script->feedDue(engine, frame + 1, engine.clock().time() + dt);
      if (script->quitRequested()) break;
      if (openEnded && !frameLimit && script->finished()) frameLimit = frame + DefaultHeadlessFrames;
      // What an await waits for comes from other threads: leave them the CPU.
      if (script->awaiting()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // After the script, so its engine keys drive the console as typed keys do.
    controllers.feedKeyboard(engine.input(), dt);
    controllers.feedMouse(engine.input());
    hostKeys.beforeFrame(engine);
    if (autopilot) {
      autopilot->beforeFrame(engine);
      if (headless && !frameLimit && engine.clock().time() > AutopilotSecondsPerMission * options.missions) {
        gaveUp = true;
        break;
      }
    }
    const bool shotDue = script && script->screenshotDue();
    const bool draw = window && (drawAll || shotDue || (frameLimit && frame + 1 == *frameLimit));
    engine.setRenderer(draw ? renderer.get() : nullptr);
    if (recorder) recorder->frameFed();
    engine.step(dt);
    ++frame;
    lastFrameDrawn = draw;
    speakers.play(engine.audio().block());
    if (sound) sound->append(engine.audio().block());
    if (draw) window->present();
    if (script) {
      for (const FrameOutput& output : script->outputsDue()) {
        const bool written = output.kind == FrameOutput::Kind::Screenshot ? writeScreenshot(*window, output.file)
                                                                          : writeStateDump(engine, output.file);
        if (!written) failedOutput = true;
      }
      script->outputsDue().clear();
    }
    if (engine.screen().quitRequested()) break;
    if (autopilot && autopilot->finished()) break;  // after drawing the title once more
  }

  if (recorder) recorder->finish(frame + 1);
  if (paced) pacer.logSummary();
  if (speakers.open()) {
    engine::Log::info("Sound: driver {0}, frames wait {1} ms on average for the card, {2} underruns, {3} blocks dropped",
                      speakers.driver(), std::to_string(speakers.meanQueuedSeconds() * 1000.0),
                      std::to_string(speakers.underruns()), std::to_string(speakers.dropped()));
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
  if (failedOutput) exitCode = 1;
  if (const ScriptEvent* awaiting = script ? script->awaiting() : nullptr) {
    out << "kivo-player: the run ended while line " << awaiting->line << " of the script awaited \""
        << awaiting->names[0] << "\" in the log\n";
    exitCode = 1;
  }
  if (sound) {
    if (std::string problem = sound->write(options.audioOutFile); !problem.empty()) {
      engine::Log::error("Cannot write the sound to '{0}': {1}", options.audioOutFile, problem);
      exitCode = 1;
    }
  }
  if (!options.dumpStateFile.empty() && !writeStateDump(engine, options.dumpStateFile)) exitCode = 1;
  if (recorder && !recorder->good()) exitCode = 1;
  if (window && !options.screenshotFile.empty()) {
    // A run that ended before its frame limit (quit, autopilot, signal) draws its closing picture now.
    if (!lastFrameDrawn) engine.redraw(*renderer);
    if (!writeScreenshot(*window, options.screenshotFile)) exitCode = 1;
  }
  engine.setRenderer(nullptr);
  if (const std::string problems = console ? console->jniProblems() : std::string(); !problems.empty()) {
    out << "kivo-player: " << problems << "\n";
    if (exitCode == 0) exitCode = 1;
  }
  if (logFile && !logFile->good()) {
    out << "kivo-player: the log file '" << options.logFile << "' could not be written\n";
    if (exitCode == 0) exitCode = 1;
  }
  if (const int signal = StopSignals::received(); signal != 0) {
    out << "kivo-player: stopped by " << StopSignals::name(signal) << "\n";
    exitCode = 128 + signal;
  }
  return exitCode;
}

}  // namespace app
