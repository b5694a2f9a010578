// Parsing and feeding of scripted input.
#include "app/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>

#include "console/host/console_activity.h"
#include "console/host/console_faults.h"
#include "console/ndk/kivo_ndk_feed.h"
#include "engine/engine.h"
#include "engine/render/text_layout.h"

namespace app {

namespace {

using Command = ScriptEvent::Command;

// Later times could never be reached: at 1/60 s a frame a run would need 60
// million frames to get there.
constexpr double MaxScriptSeconds = 1e6;
// The 'm' argument is checked against this, and apply() adds the number to Mouse0.
constexpr int MaxMouseButton = 6;  // the engine's Mouse0 … Mouse6

// Console controller buttons and axes by name (Android key codes and motion axes).
const std::map<std::string, int> ButtonNames{
    {"P", 96}, {"M", 99}, {"H", 100}, {"W", 97}, {"L1", 102}, {"R1", 103}, {"L3", 106}, {"R3", 107},
    {"UP", 19}, {"DOWN", 20}, {"LEFT", 21}, {"RIGHT", 22}, {"MENU", 82}};
// Names only help whoever writes a script by hand: LSX and 0 parse to the same event, and
// formatScriptEvent writes the number. The same goes for the buttons.
const std::map<std::string, int> AxisNames{{"LSX", 0}, {"LSY", 1}, {"RSX", 11}, {"RSY", 14}, {"LT", 17}, {"RT", 18}};

// One letter stands for one argument, and both parseLine and formatScriptEvent walk the letters.
// Letters v and f fill the event's values, n, o, p, t and u its names, the others its numbers. The
// letter n must stand alone, since parseLine compares the whole string with it.
struct Syntax {
  Command command;
  // d: device 0..3, b: button, a: axis, v: axis value -1..1, j: joystick 1..10,
  // x: joystick axis 1..8, m: mouse button 0..6, k: key, i: int, c: count 0 or more, f: float, n: names (rest),
  // o: one name that may be left out, last
  // p: a file path, t: a text, u: the characters to type (UTF-8)
  std::string arguments;
};
// The parser looks up by word, the formatter by command, and the latter uses the entry it finds
// without a check, so a command that is to be recorded needs an entry here.
const std::map<std::string, Syntax> Commands{
    {"attach", {Command::Attach, "do"}},          {"detach", {Command::Detach, "d"}},
    {"down", {Command::Down, "db"}},             {"up", {Command::Up, "db"}},
    {"press", {Command::Press, "db"}},           {"axis", {Command::Axis, "dav"}},
    {"keyboard-down", {Command::KeyboardDown, "i"}}, {"keyboard-up", {Command::KeyboardUp, "i"}},
    {"mouse-word", {Command::MouseWord, "ii"}},  {"joystick-names", {Command::JoystickNames, "n"}},
    {"joystick-axis", {Command::JoystickAxis, "jxv"}}, {"key-down", {Command::KeyDown, "k"}},
    {"key-up", {Command::KeyUp, "k"}},           {"mouse-move", {Command::MouseMove, "ff"}},
    {"mouse-down", {Command::MouseDown, "m"}},   {"mouse-up", {Command::MouseUp, "m"}},
    {"mouse-scroll", {Command::MouseScroll, "ff"}}, {"pause", {Command::Pause, ""}},
    {"resume", {Command::Resume, ""}},           {"menu", {Command::Menu, ""}},
    {"message", {Command::Message, "n"}},        {"quit", {Command::Quit, ""}},
    {"type", {Command::Type, "u"}},
    {"screenshot", {Command::Screenshot, "p"}},  {"dump-state", {Command::DumpState, "p"}},
    {"await-log", {Command::AwaitLog, "t"}},     {"plugin-fail", {Command::PluginFail, "c"}}};

// The whole text must be used up: "12x", "+5" and an empty text fail, and so does a number too
// large for the type.
template <class Whole>
bool toWhole(const std::string& text, Whole& value) {
  auto [rest, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  return failure == std::errc() && rest == text.data() + text.size();
}

// Finite numbers only: "nan", "inf" and values beyond a float's range would
// leave the game state non-finite for the rest of the run.
bool toFinite(const std::string& text, double& value) {
  // Without this an empty text would pass, since strtod would stop where it began. The bound below
  // refuses 1e39, which is finite as a double but not as a float.
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(value) &&
         std::abs(value) <= std::numeric_limits<float>::max();
}

// The value is written even when it is out of range, so it counts only when this returns true.
bool inRange(const std::string& text, int low, int high, int& value) {
  return toWhole(text, value) && value >= low && value <= high;
}

// The carriage return is blank because getline strips only the line feed, so scripts with Windows
// line ends parse too.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Every digit a value needs to read back as the same number.
std::string exact(double value) {
  // Seventeen significant digits identify any double: 0.1 becomes 0.10000000000000001. The longest
  // result has 24 characters, which fits the buffer.
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Nine digits are enough for a float: 0.1f becomes 0.100000001 and reads back as the same float.
std::string exact(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// Words, with "double quoted" words kept whole; a '#' outside quotes starts a
// comment. Inside quotes a backslash takes the next character as it is, so
// names may hold '"'.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
  size_t i = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
    } else if (line[i] == '#') {
      break;
    } else if (line[i] == '"') {
      std::string word;
      // An escaped quote does not end the word, because the step over the backslash also skips the
      // loop's test for it. A backslash that ends the line stands for itself.
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        word += line[i];
      }
      // The line ended before the closing quote.
      if (i >= line.size()) return false;
      words.push_back(std::move(word));
      // Steps over the closing quote. An empty pair of quotes has still added an empty word, which
      // is how empty names survive a recording.
      ++i;
    } else {
      // A quote inside an unquoted word is an ordinary character, while a '#' ends the word even
      // without a blank before it: 5f#note gives 5f.
      size_t end = i;
      while (end < line.size() && !isBlank(line[end]) && line[end] != '#') ++end;
      words.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

// The inverse of the quoted branch of splitWords: a"b is written as "a\"b" and reads back
// unchanged.
std::string quoted(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// "KEY: VALUE" before the first event; each key once.
std::string parseHeaderLine(const std::vector<std::string>& words, ScriptHeader& header) {
  // The caller has checked that the word has at least two characters and ends in a colon, so the
  // key is not empty.
  const std::string key = words[0].substr(0, words[0].size() - 1);
  if (words.size() != 2) return "the header line '" + key + ":' takes one value";
  const std::string& value = words[1];
  // The test asks whether the optional is filled, not what it holds, so a seed of 0 still counts
  // as given.
  auto once = [&](auto& slot, auto parsed) -> std::string {
    if (slot) return "'" + key + ":' is given twice";
    slot = parsed;
    return {};
  };
  if (key == "scene") return value.empty() ? "the scene must be named" : once(header.scene, value);
  if (key == "seed") {
    long seed = 0;
    // The range is tested before the cast, which would turn -1 into 4294967295.
    if (!toWhole(value, seed) || seed < 0 || seed > 0xffffffffL) return "bad seed '" + value + "'";
    return once(header.seed, static_cast<unsigned>(seed));
  }
  if (key == "frame-length") {
    double seconds = 0;
    if (!toFinite(value, seconds) || !ScriptHeader::validFrameLength(seconds)) {
      return "the frame length must be seconds from 0.0001 to 1, not '" + value + "'";
    }
    return once(header.frameLength, seconds);
  }
  if (key == "platform") {
    engine::RuntimePlatform platform{};
    if (!engine::parseRuntimePlatform(value, platform)) return "unknown platform '" + value + "'";
    return once(header.platform, platform);
  }
  return "unknown header line '" + key + ":'";
}

std::string parseWhen(const std::string& when, ScriptEvent& event) {
  // The length test comes first because back() must not be called on an empty string, and a quoted
  // empty word can get this far.
  if (when.size() < 2 || (when.back() != 's' && when.back() != 'f')) {
    return "the time '" + when + "' must be seconds like 2.5s or a frame number like 150f";
  }
  const std::string number = when.substr(0, when.size() - 1);
  if (when.back() == 'f') {
    // Frames must be whole: 150f is taken, 1.5f is refused.
    int frame = 0;
    if (!toWhole(number, frame) || frame < 0) return "bad frame number '" + when + "'";
    event.byFrame = true;
    event.frame = frame;
    return {};
  }
  double seconds = 0;
  if (!toFinite(number, seconds) || seconds < 0) return "bad time '" + when + "'";
  if (seconds > MaxScriptSeconds) {
    return "the time '" + when + "' is beyond " + std::to_string(static_cast<long>(MaxScriptSeconds)) + "s";
  }
  event.seconds = seconds;
  return {};
}

// Stops at the first problem. The event may be half filled by then, but the caller adds it to the
// script only when the returned text is empty.
std::string parseLine(const std::vector<std::string>& words, ScriptEvent& event) {
  if (std::string error = parseWhen(words[0], event); !error.empty()) return error;
  if (words.size() < 2) return "an event needs a command after its time";
  const auto syntax = Commands.find(words[1]);
  if (syntax == Commands.end()) return "unknown command '" + words[1] + "'";
  event.command = syntax->second.command;
  const std::string& shape = syntax->second.arguments;
  // A list may have any length, even none, so it skips the count check. Only 'message' needs
  // exactly three names, as apply() reads names 0 to 2.
  if (shape == "n") {
    event.names.assign(words.begin() + 2, words.end());
    if (event.command == Command::Message && event.names.size() != 3) {
      return "'message' takes 3 arguments: object, method and a quoted payload";
    }
    return {};
  }
  // Two words precede the arguments. For "do" that makes 4 words with the name and 3 without, and
  // 3 + 1 == 2 + 2 lets the shorter line through.
  const bool lastOptional = shape.ends_with('o');
  const bool fewerAllowed = lastOptional && words.size() + 1 == shape.size() + 2;
  if (words.size() != shape.size() + 2 && !fewerAllowed) {
    return "'" + words[1] + "' takes " +
           (lastOptional ? std::to_string(shape.size() - 1) + " or " : std::string()) + std::to_string(shape.size()) +
           " argument(s)";
  }
  // The loop runs over the words given, not the letters, so the letter of an argument that was
  // left out is never reached.
  for (size_t k = 0; k + 2 < words.size(); ++k) {
    const std::string& word = words[k + 2];
    int whole = 0;
    double real = 0;
    switch (shape[k]) {
      case 'd':
        if (!inRange(word, 0, 3, whole)) return "device must be 0 to 3, not '" + word + "'";
        event.numbers.push_back(whole);
        break;
      case 'b':
        // Names go first, then raw codes: P and 96 both give 96.
        if (auto named = ButtonNames.find(word); named != ButtonNames.end()) {
          event.numbers.push_back(named->second);
        } else if (toWhole(word, whole) && whole >= 0) {
          event.numbers.push_back(whole);
        } else {
          return "unknown button '" + word + "'";
        }
        break;
      case 'a':
        if (auto named = AxisNames.find(word); named != AxisNames.end()) {
          event.numbers.push_back(named->second);
        } else if (toWhole(word, whole) && whole >= 0) {
          event.numbers.push_back(whole);
        } else {
          return "unknown axis '" + word + "'";
        }
        break;
      case 'v':
        // Checked as a double, before the cast to float could round a value just beyond the limit
        // onto it.
        if (!toFinite(word, real) || real < -1.0 || real > 1.0) {
          return "axis value must be a number from -1 to 1, not '" + word + "'";
        }
        event.values.push_back(static_cast<float>(real));
        break;
      case 'j':
        // Joysticks and their axes count from 1, unlike devices and mouse buttons, which count
        // from 0.
        if (!inRange(word, 1, engine::EngineInput::MaxJoysticks, whole)) {
          return "joystick must be 1 to " + std::to_string(engine::EngineInput::MaxJoysticks) + ", not '" + word + "'";
        }
        event.numbers.push_back(whole);
        break;
      case 'x':
        if (!inRange(word, 1, engine::EngineInput::AxesPerJoystick, whole)) {
          return "joystick axis must be 1 to " + std::to_string(engine::EngineInput::AxesPerJoystick) + ", not '" +
                 word + "'";
        }
        event.numbers.push_back(whole);
        break;
      case 'm':
        if (!inRange(word, 0, MaxMouseButton, whole)) {
          return "mouse button must be 0 to " + std::to_string(MaxMouseButton) + ", not '" + word + "'";
        }
        event.numbers.push_back(whole);
        break;
      case 'k':
        // An engine key code, a function key F1 … F15, or one character standing for its own code.
        if (toWhole(word, whole) && whole >= 0) {
          // Numbers win over characters: 5 means key code 5, and the key of the digit 5 has to be
          // written as 53.
          event.numbers.push_back(whole);
        } else if (word.size() > 1 && word[0] == 'F' && inRange(word.substr(1), 1, 15, whole)) {
          // F5 gives F1 + 4. A lone F fails the length test above and is taken as a character.
          event.numbers.push_back(engine::KeyCode::F1 + whole - 1);
        } else if (word.size() == 1) {
          // The cast keeps a byte above 127 from becoming a negative code.
          event.numbers.push_back(static_cast<unsigned char>(word[0]));
        } else {
          return "bad key code '" + word + "'";
        }
        break;
      case 'o':
        event.names.push_back(word);
        break;
      case 'p':
        if (word.empty()) return "the file path is empty";
        event.names.push_back(word);
        break;
      case 'u':
        // An empty text is allowed here, unlike for a path or an awaited text; it types nothing.
        event.names.push_back(word);
        break;
      case 't':
        // An empty text would be in every line.
        if (word.empty()) return "the awaited text is empty";
        event.names.push_back(word);
        break;
      case 'i':
        if (!toWhole(word, whole)) return "'" + word + "' is not a whole number";
        event.numbers.push_back(whole);
        break;
      case 'c':
        if (!toWhole(word, whole) || whole < 0) return "'" + word + "' is not a count of 0 or more";
        event.numbers.push_back(whole);
        break;
      case 'f':
        if (!toFinite(word, real)) return "'" + word + "' is not a finite number";
        event.values.push_back(static_cast<float>(real));
        break;
    }
  }
  return {};
}

}  // namespace

ScriptEvent ScriptEvent::atFrame(long frame, Command command, std::vector<int> numbers, std::vector<float> values,
                                 std::vector<std::string> names) {
  ScriptEvent event;
  event.byFrame = true;
  event.frame = frame;
  event.command = command;
  event.numbers = std::move(numbers);
  event.values = std::move(values);
  event.names = std::move(names);
  return event;
}

// Events are kept in the order of the script, and InputScriptPlayer relies on their positions to
// feed those due together in that order.
ParsedScript parseInputScript(const std::string& text) {
  ParsedScript result;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  // The first error ends the parse. Events read so far are dropped, so a script with an error
  // never yields a part of itself.
  auto fail = [&](const std::string& error) {
    result.error = "line " + std::to_string(number) + ": " + error;
    result.events.clear();
    return result;
  };
  while (std::getline(lines, line)) {
    // Blank and comment lines count too, so the number in a message matches the one an editor
    // shows.
    ++number;
    std::vector<std::string> words;
    if (!splitWords(line, words)) return fail("unclosed quote");
    if (words.empty()) continue;
    // The time of an event ends in s or f, so it cannot be taken for a header key. A lone colon is
    // too short for a key and is refused by parseLine as a bad time.
    if (words[0].size() > 1 && words[0].back() == ':') {
      if (!result.events.empty()) return fail("header lines come before the first event");
      if (std::string error = parseHeaderLine(words, result.header); !error.empty()) return fail(error);
      continue;
    }
    ScriptEvent event;
    event.line = number;
    if (std::string error = parseLine(words, event); !error.empty()) return fail(error);
    result.events.push_back(std::move(event));
  }
  return result;
}

// Only the entries that are set are written. The scene is quoted so that a name with blanks or a
// '#' stays one word.
std::string formatScriptHeader(const ScriptHeader& header) {
  std::string text;
  if (header.scene) text += "scene: " + quoted(*header.scene) + "\n";
  if (header.seed) text += "seed: " + std::to_string(*header.seed) + "\n";
  if (header.frameLength) text += "frame-length: " + exact(*header.frameLength) + "\n";
  if (header.platform) text += "platform: " + std::string(engine::runtimePlatformName(*header.platform)) + "\n";
  return text;
}

std::string formatScriptEvent(const ScriptEvent& event) {
  std::string text = event.byFrame ? std::to_string(event.frame) + "f" : exact(event.seconds) + "s";
  const auto named = std::find_if(Commands.begin(), Commands.end(),
                                  [&](const auto& entry) { return entry.second.command == event.command; });
  text += " " + named->first;
  // Numbers and values lie in separate lists and so need separate counters: "dav" takes numbers 0
  // and 1, then value 0.
  size_t number = 0, value = 0;
  for (const char argument : named->second.arguments) {
    if (argument == 'o') {
      if (!event.names.empty()) text += " " + quoted(event.names[0]);
    } else if (argument == 'p' || argument == 't' || argument == 'u') {
      text += " " + quoted(event.names[0]);
    } else if (argument == 'n') {
      for (const auto& name : event.names) text += " " + quoted(name);
    } else if (argument == 'f' || argument == 'v') {
      text += " " + exact(event.values[value++]);
    } else {
      text += " " + std::to_string(event.numbers[number++]);
    }
  }
  return text + "\n";
}

// The texts of the awaits are collected up front, so that the log watch can keep lines that arrive
// before the script reaches the await for them. The two queues hold positions in events_ rather
// than copies, which lets feedDue recover the script order by sorting them.
InputScriptPlayer::InputScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {
  std::vector<std::string> awaited;
  for (const ScriptEvent& event : events_) {
    if (event.command == Command::AwaitLog) awaited.push_back(event.names[0]);
  }
  logWatch_ = std::make_shared<AwaitedLogLine>(std::move(awaited));
  for (size_t i = 0; i < events_.size(); ++i) (events_[i].byFrame ? byFrame_ : byTime_).push_back(i);
  // In due order, one cursor per queue is enough: feedDue moves it forward and never looks back.
  std::stable_sort(byFrame_.begin(), byFrame_.end(),
                   [this](size_t a, size_t b) { return events_[a].frame < events_[b].frame; });
  std::stable_sort(byTime_.begin(), byTime_.end(),
                   [this](size_t a, size_t b) { return events_[a].seconds < events_[b].seconds; });
}

// The lock is held over both the search and the change of arrived_, so a line written meanwhile
// cannot fall between them.
void AwaitedLogLine::await(std::string text) {
  std::lock_guard lock(mutex_);
  awaited_ = std::move(text);
  // The awaited line may have been logged already. With A, B and C kept, awaiting B finds it and
  // leaves only C; if nothing matches, all three stay.
  const auto found = std::find_if(since_.begin(), since_.end(),
                                  [&](const std::string& line) { return line.find(awaited_) != std::string::npos; });
  arrived_ = found != since_.end();
  // The lines after the one found are for the awaits that follow.
  if (arrived_) since_.erase(since_.begin(), found + 1);
}

bool AwaitedLogLine::arrived() const {
  std::lock_guard lock(mutex_);
  return arrived_;
}

void AwaitedLogLine::write(engine::LogLevel, const std::string& text) {
  std::lock_guard lock(mutex_);
  // awaited_ is empty until the first await, and an empty text would match every line. The lines
  // kept before the match are dropped, so a later await is met only by what is logged after it.
  if (!awaited_.empty() && !arrived_ && text.find(awaited_) != std::string::npos) {
    arrived_ = true;
    since_.clear();
    return;
  }
  // Only lines that hold one of the texts are kept, so a long run does not store its whole log.
  const bool awaitedLater = std::any_of(texts_.begin(), texts_.end(),
                                        [&](const std::string& awaited) { return text.find(awaited) != std::string::npos; });
  if (awaitedLater) since_.push_back(text);
}

// Looks at the outputs apply() has queued, whereas takesScreenshots() looks at the whole script,
// fed or not.
bool InputScriptPlayer::screenshotDue() const {
  return std::any_of(outputs_.begin(), outputs_.end(),
                     [](const FrameOutput& output) { return output.kind == FrameOutput::Kind::Screenshot; });
}

// Lists the outputs of the whole script in script order, whether or not the run will reach them.
std::vector<FrameOutput> InputScriptPlayer::outputFiles() const {
  std::vector<FrameOutput> files;
  for (const ScriptEvent& event : events_) {
    if (event.command == Command::Screenshot) files.push_back({FrameOutput::Kind::Screenshot, event.names[0]});
    if (event.command == Command::DumpState) files.push_back({FrameOutput::Kind::StateDump, event.names[0]});
  }
  return files;
}

bool InputScriptPlayer::takesScreenshots() const {
  return std::any_of(events_.begin(), events_.end(),
                     [](const ScriptEvent& event) { return event.command == Command::Screenshot; });
}

void InputScriptPlayer::feedDue(engine::Engine& engine, long frameNumber, double frameTime) {
  // A press lasts until the next call. The releases come before the check for an await, so a held
  // script does not leave the button down.
  for (const auto& [device, button] : pendingReleases_) kivo_ndk_key_up(device, button);
  pendingReleases_.clear();
  if (awaiting_) {
    // While the script waits, nothing is fed and the cursors stand still.
    if (!logWatch_->arrived()) return;
    // Waiting does not count as script time. An await that begins at frame 100 and is met at frame
    // 160 adds 60, so an event for 101f is fed at frame 161.
    heldFrames_ += frameNumber - awaitFrame_;
    heldSeconds_ += frameTime - awaitTime_;
    awaiting_.reset();
  }
  const long scriptFrame = frameNumber - heldFrames_;
  const double scriptTime = frameTime - heldSeconds_;
  // Times summed in floating point can end a hair below the event's time, which would then be fed
  // a frame late.
  constexpr double Tolerance = 1e-7;
  // Each queue is in due order, so a frame looks only at the events it feeds.
  due_.swap(heldBack_);
  // The events held back by an await are now in due_; what the swap brought over is the used list
  // of an earlier call.
  heldBack_.clear();
  for (; nextByFrame_ < byFrame_.size() && events_[byFrame_[nextByFrame_]].frame <= scriptFrame; ++nextByFrame_) {
    due_.push_back(byFrame_[nextByFrame_]);
  }
  for (; nextByTime_ < byTime_.size() && events_[byTime_[nextByTime_]].seconds <= scriptTime + Tolerance;
       ++nextByTime_) {
    due_.push_back(byTime_[nextByTime_]);
  }
  // Positions in events_ are sorted, so frame and time events due together are fed as they stand
  // in the script.
  std::sort(due_.begin(), due_.end());  // script order
  for (size_t k = 0; k < due_.size(); ++k) {
    const ScriptEvent& event = events_[due_[k]];
    if (event.command != Command::AwaitLog) {
      apply(engine, event);
      continue;
    }
    logWatch_->await(event.names[0]);
    // The line was logged before the script got here, so the events behind the await follow in the
    // same frame.
    if (logWatch_->arrived()) continue;  // already written: no hold
    awaiting_ = due_[k];
    awaitFrame_ = frameNumber;
    awaitTime_ = frameTime;
    // The cursors have already passed these events, so they would be lost if they were not kept
    // for the call that ends the wait.
    heldBack_.assign(due_.begin() + static_cast<std::ptrdiff_t>(k) + 1, due_.end());
    return;
  }
}

// The lists are indexed without checks; parseLine has made sure that each command has the
// arguments its letters ask for.
void InputScriptPlayer::apply(engine::Engine& engine, const ScriptEvent& event) {
  const auto& n = event.numbers;
  const auto& v = event.values;
  engine::EngineInput& input = engine.input();
  switch (event.command) {
    case Command::Attach:
      event.names.empty() ? kivo_ndk_attach_device(n[0]) : kivo_ndk_attach_named_device(n[0], event.names[0].c_str());
      break;
    case Command::Detach: kivo_ndk_detach_device(n[0]); break;
    case Command::Down: kivo_ndk_key_down(n[0], n[1]); break;
    case Command::Up: kivo_ndk_key_up(n[0], n[1]); break;
    case Command::Press:
      kivo_ndk_key_down(n[0], n[1]);
      // Released at the start of the next feedDue call, so the button is down for one frame.
      pendingReleases_.emplace_back(n[0], n[1]);
      break;
    case Command::Axis: kivo_ndk_set_axis(n[0], n[1], v[0]); break;
    case Command::KeyboardDown: kivo_ndk_keyboard_key_down(n[0]); break;
    case Command::KeyboardUp: kivo_ndk_keyboard_key_up(n[0]); break;
    case Command::MouseWord: kivo_ndk_set_mouse_word(n[0], n[1]); break;
    case Command::JoystickNames: input.setJoystickNames(event.names); break;
    case Command::JoystickAxis: input.setJoystickAxis(n[0], n[1], v[0]); break;
    case Command::KeyDown: input.setKey(n[0], true); break;
    case Command::KeyUp: input.setKey(n[0], false); break;
    case Command::MouseMove: input.setMousePosition({v[0], v[1]}); break;
    case Command::MouseDown: input.setKey(engine::KeyCode::Mouse0 + n[0], true); break;
    case Command::MouseUp: input.setKey(engine::KeyCode::Mouse0 + n[0], false); break;
    case Command::MouseScroll: input.addMouseScroll({v[0], v[1]}); break;
    case Command::Type:
      // All characters of the text are typed before the same frame.
      for (const char32_t character : engine::render::decodeUtf8(event.names[0])) input.typeCharacter(character);
      break;
    case Command::Pause:
    case Command::Resume:
    case Command::Menu:
    case Command::Message:
    case Command::PluginFail:
      // The callback is optional and hears of the event before it takes effect.
      if (platformEvents_) platformEvents_(event);
      if (event.command == Command::Message) {
        engine.postMessage(event.names[0], event.names[1], event.names[2]);
      } else if (event.command == Command::PluginFail) {
        console::host::failPluginStartups(n[0]);
      } else {
        // Only Pause, Resume and Menu reach this branch, so the last choice stands for Menu.
        console::host::tellActivity(event.command == Command::Pause    ? console::host::ActivityEvent::Pause
                                    : event.command == Command::Resume ? console::host::ActivityEvent::Resume
                                                                       : console::host::ActivityEvent::MenuAppearing);
      }
      break;
    // Only sets a mark: events due in the same call after this one are still fed.
    case Command::Quit: quit_ = true; break;
    // The file is not written here; the request waits in outputs_.
    case Command::Screenshot: outputs_.push_back({FrameOutput::Kind::Screenshot, event.names[0]}); break;
    case Command::DumpState: outputs_.push_back({FrameOutput::Kind::StateDump, event.names[0]}); break;
    case Command::AwaitLog: break;  // fed by feedDue, which holds the script
  }
}

}  // namespace app
