// Parsing of kivo-player's arguments; every fault is named in the error text.
#include "app/player_options.h"

#include "app/input_script.h"
#include "console/host/keyboard_controller.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace app {

namespace {

// Succeeds only when the whole text is one decimal number that fits a long. from_chars takes no
// leading space or plus sign, and the test against end refuses leftovers: "12x" stops at the x and
// "1.5" at the point. Empty or out-of-range text sets failure and leaves value as it was.
bool parseLong(const std::string& text, long& value) {
  const char* end = text.data() + text.size();
  auto [rest, failure] = std::from_chars(text.data(), end, value);
  return failure == std::errc() && rest == end;
}

// Like parseLong, accepts the text only when it is used up to its last character. strtod is more
// lenient, though: it skips leading spaces and also reads forms such as "1e-2", "inf" and "nan",
// so the caller has to check the range itself.
bool parseDouble(const std::string& text, double& value) {
  // strtod stops where it started on an empty text, which is also the text's end, so the
  // comparison below would take it for a number.
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

}  // namespace

std::string playerUsage() {
  return "Usage: kivo-player [options]\n"
         "Runs a scene of the build list in a window, or headless.\n"
         "  --scene NAME|INDEX   the scene to start with (default: build index 0)\n"
         "  --frames N           stop after N frames\n"
         "  --dt SECONDS         fixed frame length (headless default 1/60)\n"
         "  --headless           no window (offscreen rendering for screenshots)\n"
         "  --platform NAME      reported platform: android (default), ios, windows, macos, linux\n"
         "  --log FILE           also write the log to FILE\n"
         "  --dump-state FILE    write the objects and their published state as JSON at the end\n"
         "  --script FILE        timed input events (format in the README)\n"
         "  --screenshot FILE    write the last frame as PNG at the end\n"
         "  --draw-every-frame   headless: draw every frame (default: only the frames read)\n"
         "  --record FILE        write every input of the run as a script that replays it\n"
         "  --audio-out FILE     also write the sound of the run as WAV (16-bit mono, 48 kHz)\n"
         "  --volume PERCENT     master volume, 0 to 100 (default 100)\n"
         "  --windowed           stay in a window when the game asks for full screen\n"
         "  --autopilot          play the game through the console controller of device 0\n"
         "  --missions N         with --autopilot: missions to play (default 1)\n"
         "  --seed N             seed of the engine's random numbers (default 12345)\n"
         "  --console-profile FILE  the console to simulate (JSON, format in the README)\n"
         "  --data-dir DIR       the console's data directory (default $XDG_DATA_HOME/kivo-console)\n"
         "  --community-db FILE  the community content catalogue that consoles share (default in the data directory)\n"
         "  --check-jni          check every JNI call; any problem fails the run\n"
         "  --no-console         run without the console's JVM (its services are absent); for start-up timing\n"
         "  --list-scenes        print the build list (index, name, what the scene shows) and stop\n"
         "  --help               this text\n"
         + controlsHelp();
}

std::string controlsHelp() {
  std::string text = "\nHow to play (keyboard; a game controller works as the console's own):\n";
  for (const auto& control : console::host::keyboardControls()) {
    std::string keys(control.keys);
    // Pads the keys to 20 columns so that the actions line up. The max is needed because resize
    // also shortens: a key list of 25 characters keeps all of them and merely pushes its action to
    // the right.
    keys.resize(std::max<size_t>(keys.size(), 20), ' ');
    text += "  " + keys + " " + std::string(control.action) + "\n";
  }
  return text;
}

// Reads the words from left to right and returns at the first bad one, with the options before it
// already filled in, so error has to be looked at before options. An option given twice keeps its
// last value. --help does not end the parsing: a bad word after it is still an error.
ParseResult parsePlayerOptions(const std::vector<std::string>& arguments) {
  ParseResult result;
  PlayerOptions& options = result.options;
  // options.missions is 1 by default, so its value cannot tell "--missions 1" from no option at
  // all. The check after the loop needs to know which it was.
  bool missionsGiven = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // The next option is no value: "--log --dump-state x" must not log to "--dump-state".
    // Nor is an empty word ("--data-dir $UNSET"): it would leave the option at its default.
    auto value = [&](std::string& out) {
      // Only a double dash marks the next option. A single one passes as a value, so "--frames -5"
      // gets as far as the range check and its more exact message.
      if (i + 1 >= arguments.size() || arguments[i + 1].empty() || arguments[i + 1].starts_with("--")) {
        result.error = argument + " needs a value";
        return false;
      }
      // Moves the loop's own index on, so that the value is not read as an option in the next
      // round.
      out = arguments[++i];
      return true;
    };
    std::string text;
    if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--list-scenes") {
      options.listScenes = true;
    } else if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--windowed") {
      options.windowed = true;
    } else if (argument == "--audio-out") {
      if (!value(options.audioOutFile)) return result;
    } else if (argument == "--volume") {
      long percent = 0;
      if (!value(text)) return result;
      // Whole percentages only: parseLong stops at the point of "12.5" and the text is refused.
      if (!parseLong(text, percent) || percent < 0 || percent > 100) {
        result.error = "--volume needs a percentage from 0 to 100, not '" + text + "'";
        return result;
      }
      // The cast comes before the division: in whole numbers, 50 / 100 would be 0 instead of 0.5.
      options.volume = static_cast<float>(percent) / 100.0f;
    } else if (argument == "--autopilot") {
      options.autopilot = true;
    } else if (argument == "--draw-every-frame") {
      options.drawEveryFrame = true;
    } else if (argument == "--check-jni") {
      options.checkJni = true;
    } else if (argument == "--no-console") {
      options.noConsole = true;
    } else if (argument == "--console-profile") {
      if (!value(options.consoleProfile)) return result;
    } else if (argument == "--data-dir") {
      if (!value(options.dataDir)) return result;
    } else if (argument == "--community-db") {
      if (!value(options.communityDb)) return result;
    } else if (argument == "--scene") {
      if (!value(options.scene)) return result;
    } else if (argument == "--frames") {
      long frames = 0;
      if (!value(text)) return result;
      // 0 is accepted, and since frames is an optional it stays distinct from no limit given.
      if (!parseLong(text, frames) || frames < 0) {
        result.error = "--frames needs a whole number of frames, not '" + text + "'";
        return result;
      }
      options.frames = frames;
    } else if (argument == "--dt") {
      double dt = 0;
      if (!value(text)) return result;
      if (!parseDouble(text, dt) || !ScriptHeader::validFrameLength(dt)) {
        result.error = "--dt needs seconds from 0.0001 to 1, not '" + text + "'";
        return result;
      }
      options.dt = dt;
    } else if (argument == "--platform") {
      if (!value(text)) return result;
      // Parsed into a local first, so options.platform is set only by a valid name. Left unset, it
      // lets later code choose the default.
      engine::RuntimePlatform platform{};
      if (!engine::parseRuntimePlatform(text, platform)) {
        result.error = "--platform must be android, ios, windows, macos or linux, not '" + text + "'";
        return result;
      }
      options.platform = platform;
    } else if (argument == "--log") {
      if (!value(options.logFile)) return result;
    } else if (argument == "--dump-state") {
      if (!value(options.dumpStateFile)) return result;
    } else if (argument == "--script") {
      if (!value(options.scriptFile)) return result;
    } else if (argument == "--screenshot") {
      if (!value(options.screenshotFile)) return result;
    } else if (argument == "--record") {
      if (!value(options.recordFile)) return result;
    } else if (argument == "--missions") {
      long missions = 0;
      if (!value(text)) return result;
      // The bounds also make the cast to int below lossless.
      if (!parseLong(text, missions) || missions < 1 || missions > 1000) {
        result.error = "--missions needs a number from 1 to 1000, not '" + text + "'";
        return result;
      }
      options.missions = static_cast<int>(missions);
      missionsGiven = true;
    } else if (argument == "--seed") {
      long seed = 0;
      if (!value(text)) return result;
      // The upper bound is the largest 32-bit unsigned value: 4294967295 passes and 4294967296 is
      // refused, where the cast to a 32-bit unsigned would turn it into 0.
      if (!parseLong(text, seed) || seed < 0 || seed > 0xffffffffL) {
        result.error = "--seed needs a whole number, not '" + text + "'";
        return result;
      }
      options.seed = static_cast<unsigned>(seed);
    } else {
      // There are no positional arguments, so a stray word, even an empty one, ends up here too.
      result.error = "unknown argument '" + argument + "'";
      return result;
    }
  }
  // Flags that only mean something with another one.
  if (missionsGiven && !options.autopilot) result.error = "--missions needs --autopilot";
  // Checked after the loop, so the order of the two flags does not matter. error holds a single
  // text: if the --missions check failed as well, this message takes its place.
  if (options.windowed && options.headless) result.error = "--windowed needs a window, not --headless";
  return result;
}

}  // namespace app
