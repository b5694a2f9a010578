// The command line of kivo-player.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/screen.h"

namespace app {

struct PlayerOptions {
  std::string scene;            // name or build index; empty: index 0
  std::optional<long> frames;   // stop after this many frames
  std::optional<double> dt;     // fixed frame length; headless default 1/60
  bool headless = false;
  std::optional<engine::RuntimePlatform> platform;  // default: a replayed recording's, else android
  std::string logFile;
  std::string dumpStateFile;
  std::string scriptFile;
  std::string screenshotFile;
  bool drawEveryFrame = false;  // headless: draw every frame, not only the frames read
  std::string recordFile;  // the run's input, written as a script that replays it
  std::string audioOutFile;     // the run's sound as WAV
  float volume = 1.0f;          // master volume 0 … 1
  bool windowed = false;        // keep a window when the game asks for full screen
  bool autopilot = false;
  int missions = 1;
  std::optional<unsigned> seed;  // default: a replayed recording's, else 12345
  std::string consoleProfile;  // the console to simulate; empty: a normal console
  std::string dataDir;         // the console's data directory; empty: under $XDG_DATA_HOME
  std::string communityDb;     // the shared content catalogue; empty: in the data directory
  bool checkJni = false;       // the JVM checks every JNI call; a problem fails the run
  bool noConsole = false;      // no JVM: the console's Java side is absent (start-up measurements)
  bool help = false;
  bool listScenes = false;  // print the build list and stop
};

struct ParseResult {
  PlayerOptions options;
  std::string error;  // non-empty: the arguments were bad
};

ParseResult parsePlayerOptions(const std::vector<std::string>& arguments);
std::string playerUsage();
// The keyboard's controls, as --help ends with them.
std::string controlsHelp();

}  // namespace app
