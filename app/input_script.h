// Scripted input for kivo-player: timed events for the console devices (the
// native input library's feeding API) and for the engine input, fed through
// the same host interfaces a real device uses.
//
// One event per line: WHEN COMMAND ARGUMENTS; '#' outside quotes starts a comment.
// WHEN is seconds of game time ("2.5s") or a frame number ("150f"); an event
// is fed before the first frame that reaches it. Header lines ("seed: 7")
// before the first event say how the run was set up; recordings write them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/screen.h"

namespace engine {
class Engine;
}

namespace app {

struct ScriptEvent {
  enum class Command {
    Attach, Detach, Down, Up, Press, Axis, KeyboardDown, KeyboardUp, MouseWord,  // console devices
    JoystickNames, JoystickAxis, KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, MouseScroll,  // engine input
    Pause, Resume, Menu, Message,  // the console's platform events and any plugin message
    Quit, Screenshot,  // the run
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

// Feeds due events before each frame.
class InputScriptPlayer {
 public:
  explicit InputScriptPlayer(std::vector<ScriptEvent> events);
  // Feeds every event due for the frame about to run (its number and game
  // time); events due together go in the order of the script.
  void feedDue(engine::Engine& engine, long frameNumber, double frameTime);
  bool quitRequested() const { return quit_; }
  // Files that want the frame about to run, asked for by the events just fed;
  // the player writes them once the frame is drawn and then clears the list.
  std::vector<std::string>& screenshotsDue() { return screenshots_; }
  bool takesScreenshots() const;
  bool finished() const {
    return nextByFrame_ >= byFrame_.size() && nextByTime_ >= byTime_.size() && pendingReleases_.empty();
  }

 private:
  void apply(engine::Engine& engine, const ScriptEvent& event);
  std::vector<ScriptEvent> events_;
  // Indices into events_ in due order (ties in script order), fed from the front.
  std::vector<size_t> byFrame_, byTime_;
  size_t nextByFrame_ = 0, nextByTime_ = 0;
  std::vector<size_t> due_;  // scratch of one frame
  std::vector<std::pair<int, int>> pendingReleases_;  // (device, button) released one frame after a press
  std::vector<std::string> screenshots_;
  bool quit_ = false;
};

}  // namespace app
