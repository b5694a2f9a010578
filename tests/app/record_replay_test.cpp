// Recording runs with --record and replaying them with --script: the replay
// reaches the same state dump, byte for byte, at the same frame; a windowed
// recording replays headless; a run stopped by SIGTERM leaves a whole recording.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

#include "app/input_script.h"
#include "tests/app/player_run.h"

namespace {

using app_test::readText;
using app_test::runPlayer;
using app_test::workFolder;
using Command = app::ScriptEvent::Command;

void write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// The last line kivo-player prints about the run: frames, game time, scene.
std::string ranLine(const std::string& output) {
  const size_t at = output.rfind("Ran ");
  return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
}

// Every kind of input: the console controllers with attach and detach, the
// console keyboard and mouse, the engine's joysticks, keys and mouse. P leaves
// the title; the stick and the keys then play part of a mission.
const char* EveryInput =
    "0s attach 0\n"
    "1f attach 1 \"Kivo Controller\"\n"
    "0.5s joystick-names \"Pad #1\" \"Say \\\"hi\\\"\"\n"
    "0.6s joystick-axis 1 2 -0.375\n"
    "2.5s press 0 P\n"
    "3s axis 0 LSX 0.7\n"
    "3.1s keyboard-down 29\n"
    "3.2s keyboard-up 29\n"
    "3.3s mouse-word 4 321\n"
    "3.4s key-down a\n"
    "3.5s mouse-move 100.25 200.5\n"
    "3.6s mouse-down 0\n"
    "3.7s mouse-scroll 0 -1\n"
    "3.8s mouse-up 0\n"
    "4s key-up a\n"
    "4.5s axis 0 LSX -0.3333\n"
    "5s detach 1\n"
    "6s press 0 P\n"
    "7s axis 0 LSY 0.5\n"
    "8s press 0 P\n";

TEST(RecordAndReplay, AHeadlessScriptedRunReplaysToTheIdenticalDump) {
  const auto folder = workFolder();
  write(folder / "input.txt", EveryInput);
  const auto recorded = runPlayer("--headless --frames 500 --dt 0.02 --seed 4242 --script " +
                                  (folder / "input.txt").string() + " --record " + (folder / "run.rec").string() +
                                  " --dump-state " + (folder / "recorded.json").string());
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;

  const auto recording = app::parseInputScript(readText(folder / "run.rec"));
  ASSERT_EQ(recording.error, "");
  EXPECT_EQ(recording.header.scene, "Preload");
  EXPECT_EQ(recording.header.seed, 4242u);
  EXPECT_EQ(recording.header.frameLength, 0.02);
  // Every kind of input is on record (a press as its down and its up).
  std::set<Command> scripted{Command::Down, Command::Up, Command::Quit}, onRecord;
  for (const auto& event : app::parseInputScript(EveryInput).events) {
    if (event.command != Command::Press) scripted.insert(event.command);
  }
  for (const auto& event : recording.events) onRecord.insert(event.command);
  EXPECT_EQ(onRecord, scripted);
  EXPECT_NE(readText(folder / "run.rec").find("f attach 1 \"Kivo Controller\"\n"), std::string::npos);
  ASSERT_FALSE(recording.events.empty());
  EXPECT_EQ(recording.events.back().command, Command::Quit);
  EXPECT_EQ(recording.events.back().frame, 501);

  // Nothing but the recording: scene, seed and frame length come from its header.
  const auto replayed = runPlayer("--headless --script " + (folder / "run.rec").string() + " --dump-state " +
                                  (folder / "replayed.json").string());
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_EQ(ranLine(replayed.output), ranLine(recorded.output));
  const std::string dump = readText(folder / "recorded.json");
  EXPECT_EQ(readText(folder / "replayed.json"), dump);
  EXPECT_EQ(app_test::readJson(folder / "recorded.json")["scene"]["name"], "Game");
}

// The autopilot attaches its controller before the recording begins: the
// recording starts with that attach, or none of its presses would reach a
// device on replay and the replay would stay on the title.
TEST(RecordAndReplay, AnAutopilotRunReplaysToTheIdenticalDump) {
  const auto folder = workFolder();
  const auto recorded =
      runPlayer("--headless --autopilot --frames 900 --record " + (folder / "run.rec").string() + " --dump-state " +
                (folder / "recorded.json").string() + " --data-dir " + (folder / "first").string());
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  const auto recording = app::parseInputScript(readText(folder / "run.rec"));
  ASSERT_EQ(recording.error, "");
  ASSERT_FALSE(recording.events.empty());
  EXPECT_EQ(recording.events[0].command, Command::Attach);
  EXPECT_EQ(recording.events[0].frame, 1);

  const auto replayed = runPlayer("--headless --script " + (folder / "run.rec").string() + " --dump-state " +
                                  (folder / "replayed.json").string() + " --data-dir " + (folder / "second").string());
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_EQ(ranLine(replayed.output), ranLine(recorded.output));
  EXPECT_EQ(app_test::readJson(folder / "recorded.json")["scene"]["name"], "Game");
  EXPECT_EQ(readText(folder / "replayed.json"), readText(folder / "recorded.json"));
}

// The JVM sets the process's locale from the environment as it starts; under
// one with a decimal comma the recording was written "frame-length: 0,02",
// which no replay reads. The locale is made here, as few machines have it.
TEST(RecordAndReplay, ARunUnderALocaleWithADecimalCommaRecordsDecimalPoints) {
  const auto folder = workFolder();
  const std::string locales = (folder / "locales").string();
  std::filesystem::create_directory(locales);
  if (std::system(("localedef -i de_DE -f UTF-8 " + locales + "/de_DE.UTF-8 > /dev/null 2>&1").c_str()) != 0) {
    GTEST_SKIP() << "localedef cannot make de_DE.UTF-8 here";
  }
  write(folder / "input.txt", "1f attach 0\n2f axis 0 LSX 0.25\n");
  const auto recorded = runPlayer("--headless --frames 10 --dt 0.02 --script " + (folder / "input.txt").string() +
                                      " --record " + (folder / "run.rec").string(),
                                  "LOCPATH=" + locales + " LANG=de_DE.UTF-8 LC_ALL=");
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  const auto recording = app::parseInputScript(readText(folder / "run.rec"));
  ASSERT_EQ(recording.error, "") << readText(folder / "run.rec");
  EXPECT_EQ(recording.header.frameLength, 0.02);
  const auto axis = std::find_if(recording.events.begin(), recording.events.end(),
                                 [](const app::ScriptEvent& event) { return event.command == Command::Axis; });
  ASSERT_NE(axis, recording.events.end());
  EXPECT_EQ(axis->values, std::vector<float>{0.25f});
}

// The program run through xvfb-run when it is installed.
std::string xvfbRun() {
  for (const char* folder : {"/usr/bin", "/usr/local/bin"}) {
    const auto path = std::filesystem::path(folder) / "xvfb-run";
    if (std::filesystem::exists(path)) return path.string() + " -a ";
  }
  return "";
}

TEST(RecordAndReplay, AWindowedRunReplaysHeadlessToTheIdenticalDump) {
  const std::string xvfb = xvfbRun();
  if (xvfb.empty()) GTEST_SKIP() << "no Xvfb: the headless recording test stands in";
  const auto folder = workFolder();
  // Space through the window's keyboard: the desktop keyboard becomes
  // controller 0 and its P leaves the title.
  write(folder / "input.txt", "2.2s key-down 32\n2.4s key-up 32\n3s key-down d\n3.5s key-up d\n");
  // The display server's own libraries leave allocations behind at exit.
  write(folder / "leaks.supp", "leak:libdbus-1.so\nleak:libX11.so\n");
  const auto recorded = app_test::runCommand(
      "LSAN_OPTIONS=suppressions=" + (folder / "leaks.supp").string() + " " +
      app_test::playerCommand("--frames 240 --script " + (folder / "input.txt").string() + " --record " +
                                  (folder / "window.rec").string() + " --dump-state " + (folder / "window.json").string(),
                              xvfb));
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  const std::string recording = readText(folder / "window.rec");
  // Only the window's keyboard feeding turns the space key into the console's.
  EXPECT_NE(recording.find("keyboard-down 62"), std::string::npos) << recording;

  const auto replayed = runPlayer("--headless --script " + (folder / "window.rec").string() + " --dump-state " +
                                  (folder / "headless.json").string());
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_EQ(ranLine(replayed.output), ranLine(recorded.output));
  EXPECT_EQ(readText(folder / "headless.json"), readText(folder / "window.json"));
  EXPECT_EQ(app_test::readJson(folder / "window.json")["scene"]["name"], "Game");
}

TEST(RecordAndReplay, ARunStoppedBySigtermLeavesARecordingThatReplaysToItsDump) {
  const auto folder = workFolder();
  std::string script = "0s attach 0\n2.5s press 0 P\n";
  for (int frame = 200; frame < 100000; frame += 7) {
    script += std::to_string(frame) + "f axis 0 LSX " + std::to_string((frame % 13) / 13.0 - 0.5) + "\n";
  }
  write(folder / "input.txt", script);
  const auto recordingFile = folder / "stopped.rec";
  // env replaces the shell and then itself by the player, so the process is the player's.
  const std::string command = "exec " +
                              app_test::playerCommand("--headless --script " + (folder / "input.txt").string() +
                                                      " --record " + recordingFile.string() + " --dump-state " +
                                                      (folder / "stopped.json").string()) +
                              " > /dev/null 2>&1";
  const pid_t player = fork();
  ASSERT_GE(player, 0);
  if (player == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Stopped once a good part of the mission is on file: the recording is
  // written as the run goes.
  bool enough = false;
  while (!enough && waitpid(player, nullptr, WNOHANG) == 0) {
    enough = app::parseInputScript(readText(recordingFile)).events.size() > 100;
    if (!enough) usleep(10000);
  }
  ASSERT_TRUE(enough) << "the player ended before it was stopped";
  kill(player, SIGTERM);
  int status = 0;
  waitpid(player, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);

  const std::string text = readText(recordingFile);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');  // no line cut short
  const auto recording = app::parseInputScript(text);
  ASSERT_EQ(recording.error, "");
  ASSERT_GT(recording.events.size(), 100u);
  EXPECT_EQ(recording.events.back().command, Command::Quit);  // closed where the run stopped

  const auto replayed = runPlayer("--headless --script " + recordingFile.string() + " --dump-state " +
                                  (folder / "replayed.json").string());
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_EQ(readText(folder / "replayed.json"), readText(folder / "stopped.json"));
}

// The gamer services screen hears the platform's pause, resume and menu, and
// takes typed characters in its text field (clicked first; '\b' erases). The
// console's first start-up fails; it answers at once, and the retry's answer
// comes from the plugin's own thread in real time. The recorded run awaits
// that answer before typing, however busy the machine; a recording holds no
// awaits, so the replay, fed at the same frames, has the rest of the run
// (over 800 frames) for the same answer before its dump.
TEST(RecordAndReplay, PlatformEventsAndTypedCharactersAreRecordedAndReplayed) {
  const auto folder = workFolder();
  write(folder / "fast.json", "{\"startupLatencyMs\": 0, \"gamerInfoLatencyMs\": 0}\n");
  write(folder / "input.txt",
        "5f plugin-fail 1\n"
        "10f mouse-move 1177 188\n"
        "11f mouse-down 0\n"
        "12f mouse-up 0\n"
        "13f await-log \"KIVO Plugin Initialized.\"\n"
        "14f type \"H\xc3\xa9\"\n"
        "15f type \"llox\"\n"
        "16f type \"\b\"\n"
        "34f pause\n"
        "44f resume\n"
        "54f menu\n"
        "64f message \"KivoShowProducts\" \"NoSuchMethod\" \"{\\\"a\\\": 1}\"\n");
  const std::string common = "--headless --frames 900 --console-profile " + (folder / "fast.json").string();
  const auto recorded = runPlayer(common + " --scene ShowProducts --script " + (folder / "input.txt").string() +
                                  " --record " + (folder / "run.rec").string() + " --dump-state " +
                                  (folder / "recorded.json").string());
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  const auto fields = app_test::componentFields(app_test::readJson(folder / "recorded.json"), "KivoShowProducts");
  ASSERT_TRUE(fields.is_object());
  EXPECT_EQ(fields["m_gameData"], "H\xc3\xa9llo");
  EXPECT_EQ(fields["m_state"], "Detected Resume");
  EXPECT_EQ(fields["m_status"], "KIVO Menu is appearing");

  // On record at the frames they were fed: after the await, as many frames
  // later as it held.
  const std::string recording = readText(folder / "run.rec");
  const auto typed = app::parseInputScript(recording);
  const auto firstTyped = std::find_if(typed.events.begin(), typed.events.end(),
                                       [](const auto& event) { return event.command == Command::Type; });
  ASSERT_NE(firstTyped, typed.events.end()) << recording;
  const long held = firstTyped->frame - 14;
  ASSERT_GE(held, 0);
  const auto at = [&](long frame, const std::string& rest) { return std::to_string(frame + held) + "f " + rest + "\n"; };
  for (const std::string& line :
       {std::string("5f plugin-fail 1\n"), at(14, "type \"H\""), at(14, "type \"\xc3\xa9\""), at(16, "type \"\b\""),
        at(34, "pause"), at(44, "resume"), at(54, "menu"),
        at(64, "message \"KivoShowProducts\" \"NoSuchMethod\" \"{\\\"a\\\": 1}\"")}) {
    EXPECT_NE(recording.find(line), std::string::npos) << line << recording;
  }
  const auto replayed = runPlayer(common + " --script " + (folder / "run.rec").string() + " --dump-state " +
                                  (folder / "replayed.json").string());
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_EQ(readText(folder / "replayed.json"), readText(folder / "recorded.json"));
  EXPECT_EQ(ranLine(replayed.output), ranLine(recorded.output));
}

}  // namespace
