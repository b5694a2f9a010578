// kivo-player as a player meets it, end to end: typed keys start and play
// the game the same way headless and in a window, a script takes screenshots
// at its times and awaits log lines, the run's sound can be recorded, and
// windows are paced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>

#include "engine/texture.h"
#include "tests/app/player_run.h"
#include "tests/app/virtual_display.h"

namespace {

using app_test::readJson;
using app_test::readPicture;
using app_test::readText;
using app_test::runPlayer;
using app_test::workFolder;

void write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// The 16-bit samples of a mono WAV file written by kivo-player.
std::vector<int16_t> readWav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples;
  if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF") return samples;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
    samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
  }
  return samples;
}

TEST(TypedKeys, TheKeysOfPStartTheGameEvenWhenTappedWithinOneFrame) {
  const auto folder = workFolder();
  struct Case {
    const char* what;
    std::string script;
    const char* scene;
  };
  const std::vector<Case> cases{
      {"the P key", "2.5s key-down p\n2.6s key-up p\n", "Game"},
      {"space, down and up before one frame", "2.5s key-down 32\n2.5s key-up 32\n", "Game"},
      {"return", "2.5s key-down 13\n2.6s key-up 13\n", "Game"},
      {"a key that is no button", "2.5s key-down k\n2.6s key-up k\n", "Title"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write(folder / "keys.txt", c.script);
    const auto run = runPlayer("--headless --frames 240 --script " + (folder / "keys.txt").string() +
                               " --dump-state " + (folder / "keys.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(readJson(folder / "keys.json")["scene"]["name"], c.scene);
  }
}

TEST(ScriptScreenshot, EachIsTheFrameAtItsTime) {
  const auto folder = workFolder();
  write(folder / "shots.txt", "2.4s screenshot " + (folder / "title.png").string() + "\n" +
                                  "2.5s press 0 P\n" + "4s screenshot \"" + (folder / "game.png").string() + "\"\n" +
                                  "0s attach 0\n");
  const auto run = runPlayer("--headless --frames 300 --script " + (folder / "shots.txt").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const engine::Texture2D title = readPicture(folder / "title.png");
  const engine::Texture2D game = readPicture(folder / "game.png");
  ASSERT_EQ(title.width(), 1280);
  ASSERT_EQ(game.width(), 1280);
  // The top left corners show each scene's sky: the title's deeper blue, the game's paler one.
  const engine::Color32 titleSky = title.pixel(2, 717), gameSky = game.pixel(2, 600);
  EXPECT_NEAR(titleSky.b, 0.75 * 255, 3);
  EXPECT_NEAR(titleSky.r, 0.25 * 255, 3);
  EXPECT_NEAR(gameSky.r, 0.42 * 255, 3);
  EXPECT_NEAR(gameSky.b, 0.9 * 255, 3);
}

TEST(ScriptAwait, HoldsTheScriptUntilItsLineAndARunThatEndsFirstFails) {
  const auto folder = workFolder();
  // Frames held wait a millisecond each: 6000 leave the plugin's start-up ample time.
  struct Case {
    std::string awaited;
    int frames;
    int exitCode;
    std::string said;
  };
  const std::vector<Case> cases{
      {"KIVO Plugin Initialized.", 6000, 0, "Ran "},
      {"never written", 60, 1, "the run ended while line 1 of the script awaited \"never written\" in the log"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.awaited);
    std::filesystem::remove(folder / "held.json");
    write(folder / "await.txt", "1f await-log \"" + c.awaited + "\"\n2f dump-state " +
                                    (folder / "held.json").string() + "\n3f quit\n");
    const auto run = runPlayer("--headless --frames " + std::to_string(c.frames) + " --script " +
                               (folder / "await.txt").string());
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    // The dump of "2f" comes only once the await has ended.
    EXPECT_EQ(std::filesystem::exists(folder / "held.json"), c.exitCode == 0);
  }
}

TEST(RecordedSound, SilentOnThePreloadSceneThenTheTitleMusic) {
  const auto folder = workFolder();
  const auto run = runPlayer("--headless --frames 180 --audio-out " + (folder / "run.wav").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<int16_t> samples = readWav(folder / "run.wav");
  ASSERT_EQ(samples.size(), 3u * 48000);  // three seconds of 60 frames
  auto loudest = [&](double from, double to) {
    int most = 0;
    for (size_t i = static_cast<size_t>(from * 48000); i < static_cast<size_t>(to * 48000); ++i) {
      most = std::max(most, std::abs(static_cast<int>(samples[i])));
    }
    return most;
  };
  // The title loads at 2 s.
  EXPECT_EQ(loudest(0.0, 1.99), 0);
  EXPECT_GT(loudest(2.05, 3.0), 1000);

  const auto quiet = runPlayer("--headless --frames 180 --volume 0 --audio-out " + (folder / "quiet.wav").string());
  ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
  const std::vector<int16_t> silent = readWav(folder / "quiet.wav");
  EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](int16_t each) { return each == 0; }));
}

TEST(HeadlessAndWindowed, TheSameScriptGivesTheSameGame) {
  app_test::VirtualDisplay display;
  if (!display.ready()) GTEST_SKIP() << "no Xvfb to open a window on";
  const auto folder = workFolder();
  // Typed keys only: P starts, the arrows steer, Z rolls, space fires.
  write(folder / "play.txt",
        "2.5s key-down p\n2.6s key-up p\n4s key-down 275\n5s key-up 275\n5.5s key-down 276\n6s key-up 276\n"
        "6.5s key-down z\n6.52s key-up z\n7.5s key-down 32\n7.5s key-up 32\n");
  const std::string common = "--dt 0.015625 --frames 520 --script " + (folder / "play.txt").string();
  const auto headless = runPlayer("--headless " + common + " --dump-state " + (folder / "headless.json").string());
  ASSERT_EQ(headless.exitCode, 0) << headless.output;
  const auto windowed = runPlayer(common + " --windowed --dump-state " + (folder / "windowed.json").string(),
                                  display.environment());
  ASSERT_EQ(windowed.exitCode, 0) << windowed.output;
  ASSERT_EQ(windowed.output.find("running headless"), std::string::npos) << windowed.output;
  const auto a = readJson(folder / "headless.json"), b = readJson(folder / "windowed.json");
  EXPECT_EQ(a["scene"]["name"], "Game");
  EXPECT_EQ(a, b);
}

TEST(WindowPacing, TheTitleRunsAtSixtyFramesASecond) {
  app_test::VirtualDisplay display;
  if (!display.ready()) GTEST_SKIP() << "no Xvfb to open a window on";
  const auto folder = workFolder();
  const auto run = runPlayer("--scene Title --frames 90 --log " + (folder / "run.log").string(), display.environment());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::smatch match;
  const std::string log = readText(folder / "run.log");
  ASSERT_TRUE(std::regex_search(log, match, std::regex(R"(Frame pacing: median ([0-9.]+) ms)"))) << log;
  // Paced, not as fast as the machine goes. Only the lower bound is asked:
  // a slow test machine may well miss frames.
  EXPECT_GT(std::stod(match[1]), 16.0);
}

}  // namespace
