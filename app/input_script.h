// Scripted input for kivo-player: timed events for the console devices (the
// native input library's feeding API) and for the engine input, fed through
// the same host interfaces a real device uses.
//
// One event per line: WHEN COMMAND ARGUMENTS; '#' outside quotes starts a comment.
// WHEN is seconds of game time ("2.5s") or a frame number ("150f"); an event
// is fed before the first frame that reaches it. Header lines ("seed: 7")
// before the first event say how the run was set up; recordings write them.
// An await holds the script until a log line arrives, for answers that take
// real time (the console's Java side) while headless frames run faster.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/screen.h"

namespace engine {
class Engine;
}

namespace app {

struct ScriptEvent {
  enum class Command {
    Attach, Detach, Down, Up, Press, Axis, KeyboardDown, KeyboardUp, MouseWord,  // console devices
    JoystickNames, JoystickAxis, KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, MouseScroll, Type,  // engine input
    Pause, Resume, Menu, Message, PluginFail,  // the console's platform events, any plugin message, start-up faults
    Quit, Screenshot, DumpState, AwaitLog,  // the run
  };
  bool byFrame = false;
  double seconds = 0.0;
  long frame = 0;
  Command command = Command::Quit;
  std::vector<int> numbers;
  std::vector<float> values;
  std::vector<std::string> names;
  int line = 0;

  // An event due before the given frame.
  static ScriptEvent atFrame(long frame, Command command, std::vector<int> numbers = {},
                             std::vector<float> values = {}, std::vector<std::string> names = {});
};

// How the run a script replays was set up; what the command line does not
// say is taken from here.
struct ScriptHeader {
  // The frame lengths a run may step, from --dt or from here: shorter frames
  // would let a run crawl through game time for ever.
  static constexpr double MinFrameLength = 1e-4, MaxFrameLength = 1.0;
  static bool validFrameLength(double seconds) { return seconds >= MinFrameLength && seconds <= MaxFrameLength; }

  std::optional<std::string> scene;  // name or build index of the first scene
  std::optional<unsigned> seed;
  std::optional<double> frameLength;  // seconds
  std::optional<engine::RuntimePlatform> platform;
};

struct ParsedScript {
  ScriptHeader header;
  std::vector<ScriptEvent> events;
  std::string error;  // "line N: …" when a line is malformed
};

ParsedScript parseInputScript(const std::string& text);

// The lines that parse back to exactly this header and this event (values
// written with every digit they need); the inverse of the parser, from the
// same table of commands.
std::string formatScriptHeader(const ScriptHeader& header);
std::string formatScriptEvent(const ScriptEvent& event);

// The log as an awaiting script sees it: whether a line holding the awaited
// text was written after the line that ended the previous await (or since
// the run began), so an answer that comes before its await is due still
// counts. Any thread may write.
class AwaitedLogLine final : public engine::LogSink {
 public:
  // TEXTS: every text the script awaits; only lines holding one are kept,
  // however many others come between two awaits.
  explicit AwaitedLogLine(std::vector<std::string> texts) : texts_(std::move(texts)) {}
  void await(std::string text);
  bool arrived() const;
  void write(engine::LogLevel level, const std::string& text) override;

 private:
  mutable std::mutex mutex_;
  const std::vector<std::string> texts_;
  std::string awaited_;
  bool arrived_ = false;
  std::deque<std::string> since_;  // lines after the last awaited one
};

// A file the frame about to run is written to once it has run.
struct FrameOutput {
  enum class Kind { Screenshot, StateDump };
  Kind kind;
  std::string file;
};

// Feeds due events before each frame.
class InputScriptPlayer {
 public:
  explicit InputScriptPlayer(std::vector<ScriptEvent> events);
  // Feeds every event due for the frame about to run (its number and game
  // time); events due together go in the order of the script. While an
  // await holds, nothing is fed; the events after it come as much later,
  // in frames and in seconds, as it held.
  void feedDue(engine::Engine& engine, long frameNumber, double frameTime);
  bool quitRequested() const { return quit_; }
  // Files asked for by the events just fed; the player writes them once the
  // frame has run (and is drawn) and then clears the list.
  std::vector<FrameOutput>& outputsDue() { return outputs_; }
  bool screenshotDue() const;
  bool takesScreenshots() const;
  // Every file the script's events write, in script order.
  std::vector<FrameOutput> outputFiles() const;
  // Sees each platform event as it is fed (pause, resume, menu, a plugin
  // message, failing start-ups): they reach the console through no device
  // the recorder observes, so a recording of the run learns of them here.
  void setPlatformEventObserver(std::function<void(const ScriptEvent&)> observer) {
    platformEvents_ = std::move(observer);
  }
  bool finished() const {
    return nextByFrame_ >= byFrame_.size() && nextByTime_ >= byTime_.size() && pendingReleases_.empty() &&
           !awaiting_;
  }
  // The log sink that awaits watch; the player adds it to the log's sinks.
  const std::shared_ptr<AwaitedLogLine>& logWatch() const { return logWatch_; }
  // The await that holds the script now, if one does.
  const ScriptEvent* awaiting() const { return awaiting_ ? &events_[*awaiting_] : nullptr; }

 private:
  void apply(engine::Engine& engine, const ScriptEvent& event);
  std::vector<ScriptEvent> events_;
  // Indices into events_ in due order (ties in script order), fed from the front.
  std::vector<size_t> byFrame_, byTime_;
  size_t nextByFrame_ = 0, nextByTime_ = 0;
  std::vector<size_t> due_;  // scratch of one frame
  std::vector<std::pair<int, int>> pendingReleases_;  // (device, button) released one frame after a press
  std::vector<FrameOutput> outputs_;
  std::function<void(const ScriptEvent&)> platformEvents_;
  bool quit_ = false;
  std::shared_ptr<AwaitedLogLine> logWatch_;
  std::optional<size_t> awaiting_;
  std::vector<size_t> heldBack_;  // due with or after the await in its frame, fed when it ends
  long awaitFrame_ = 0;
  double awaitTime_ = 0.0;
  long heldFrames_ = 0;  // how long awaits have held the script so far
  double heldSeconds_ = 0.0;
};

}  // namespace app
