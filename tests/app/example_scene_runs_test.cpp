// kivo-player end to end on the navigation, safe-area and gamer services
// examples: scripted controller input, the state dump, the log's scene loads
// and a few pixels of the screenshots (the faded splash, the focused button's
// red background, the black margins of a smaller safe area).
#include <gtest/gtest.h>

#include <fstream>

#include "engine/texture.h"
#include "tests/app/player_run.h"

namespace {

using app_test::componentFields;
using app_test::readJson;
using app_test::readPicture;
using app_test::readText;
using app_test::runPlayer;
using app_test::screenshotAt;
using app_test::scenesLoaded;
using app_test::workFolder;
using app_test::writeText;

// Headless frames run faster than real time: a console that answers at once
// keeps the plugin's answers within the frames the scripts expect them in.
std::string promptConsole(const std::filesystem::path& folder, const std::string& members = "") {
  const auto profile = folder / "prompt-console.json";
  writeText(profile, R"({"startupLatencyMs": 0, "gamerInfoLatencyMs": 0)" + members + "}");
  return " --console-profile " + profile.string();
}

// The skin's grey button tinted by the red background colour.
bool red(engine::Color32 pixel) { return pixel.r > 80 && pixel.g < 40 && pixel.b < 40; }

// Red pixels of the picture's upper and lower halves (rows are stored bottom first).
std::pair<int, int> redPixelsAboveAndBelow(const engine::Texture2D& picture) {
  int above = 0, below = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (red(picture.pixel(x, y))) ++(y >= picture.height() / 2 ? above : below);
    }
  }
  return {above, below};
}

int brightness(engine::Color32 pixel) { return pixel.r + pixel.g + pixel.b; }

TEST(NavigationExamples, InitSplashMainGameAndBackToTheSplashWithTheController) {
  const auto folder = workFolder();
  // The splash starts in the second frame (t = 1/60 s); its fade-in ends 1.5 s later.
  writeText(folder / "navigate.txt",
        "0s attach 0\n0s attach 2\n" + screenshotAt("0.8s", folder / "fading.png") + screenshotAt("2.5s", folder / "held.png") +
            screenshotAt("6s", folder / "main.png") +  // 5 s of splash, then the main menu
            "6.2s press 0 DOWN\n" + screenshotAt("6.5s", folder / "main-down.png") + "6.7s press 0 UP\n" +
            "7s press 2 P\n" +  // player 3: the game scene
            screenshotAt("7.5s", folder / "game.png") + "8s press 0 DOWN\n8.3s press 0 P\n");
  const auto run = runPlayer("--headless --scene SceneInit --frames 540 --script " + (folder / "navigate.txt").string() +
                             " --dump-state " + (folder / "end.json").string() + " --log " +
                             (folder / "run.log").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(scenesLoaded(readText(folder / "run.log")),
            (std::vector<std::string>{"SceneInit", "SceneSplash", "SceneMain", "SceneGame", "SceneSplash"}));
  const auto dump = readJson(folder / "end.json");
  EXPECT_EQ(dump["scene"]["name"], "SceneSplash");

  // The splash picture half faded in, then fully shown: the same spot twice as bright.
  const engine::Texture2D fading = readPicture(folder / "fading.png");
  const engine::Texture2D held = readPicture(folder / "held.png");
  const engine::Color32 fadingMiddle = fading.pixel(640, 360), heldMiddle = held.pixel(640, 360);
  ASSERT_GT(brightness(heldMiddle), 90) << "the splash picture is not drawn";
  EXPECT_NEAR(brightness(fadingMiddle), brightness(heldMiddle) * 0.52, brightness(heldMiddle) * 0.08);

  // The focused button's red background: the upper button, then the lower one.
  const auto [mainAbove, mainBelow] = redPixelsAboveAndBelow(readPicture(folder / "main.png"));
  EXPECT_GT(mainAbove, 2000);
  EXPECT_EQ(mainBelow, 0);
  const auto [downAbove, downBelow] = redPixelsAboveAndBelow(readPicture(folder / "main-down.png"));
  EXPECT_EQ(downAbove, 0);
  EXPECT_GT(downBelow, 2000);
  const auto [gameAbove, gameBelow] = redPixelsAboveAndBelow(readPicture(folder / "game.png"));
  EXPECT_GT(gameAbove, 2000);
  EXPECT_EQ(gameBelow, 0);
}

TEST(SafeAreaExample, DpadLeftShrinksThePictureIntoBlackMargins) {
  const auto folder = workFolder();
  writeText(folder / "safe.txt", "0s attach 0\n0s attach 1\n" + screenshotAt("0.9s", folder / "whole.png") +
                                 "1s press 0 LEFT\n1.3s press 1 LEFT\n" + screenshotAt("1.8s", folder / "smaller.png"));
  const auto run = runPlayer("--headless --scene SafeArea --frames 120 --script " + (folder / "safe.txt").string() +
                             " --dump-state " + (folder / "end.json").string() + promptConsole(folder));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NEAR(componentFields(readJson(folder / "end.json"), "KivoSafeArea")["_percentage"].get<double>(), 0.8, 1e-6);

  const engine::Texture2D whole = readPicture(folder / "whole.png");
  const engine::Texture2D smaller = readPicture(folder / "smaller.png");
  const engine::Color32 backdrop = whole.pixel(10, 10);
  EXPECT_GT(backdrop.g, 100) << "the backdrop reaches the corners at first";
  // 80 %: the picture fills the middle 1024 × 576, black around it.
  EXPECT_EQ(smaller.pixel(10, 10), (engine::Color32{0, 0, 0, 255}));
  EXPECT_EQ(smaller.pixel(1270, 710), (engine::Color32{0, 0, 0, 255}));
  EXPECT_EQ(smaller.pixel(140, 80), backdrop);
  EXPECT_EQ(smaller.pixel(1130, 640), backdrop);
}

TEST(GamerServicesExample, TheStoredValueOutlivesTheRunAndGamerAnswersAreShown) {
  const auto folder = workFolder();
  const std::string console = " --data-dir " + (folder / "console").string();
  // The gamer signs in; "Put Game Data" stores the default text. The script
  // waits for the plugin, which starts on a thread of its own, and then ends
  // the run itself.
  const std::string started = "0s await-log \"KIVO Plugin Initialized.\"\n";
  writeText(folder / "put.txt", started + "0s attach 0\n1s press 0 P\n1.5s press 0 DOWN\n2s press 0 P\n" +
                                screenshotAt("2.5s", folder / "put.png") + "3s quit\n");
  const auto put = runPlayer("--headless --scene ShowProducts --frames 6000 --script " + (folder / "put.txt").string() +
                             " --dump-state " + (folder / "put.json").string() + " --log " +
                             (folder / "put.log").string() + console + promptConsole(folder));
  ASSERT_EQ(put.exitCode, 0) << put.output;
  const auto putScreen = componentFields(readJson(folder / "put.json"), "KivoShowProducts");
  EXPECT_EQ(putScreen["m_status"], "RequestGamerInfoOnSuccess");
  EXPECT_EQ(putScreen["m_gamerUsername"], "KivoGamer");
  EXPECT_EQ(putScreen["m_gameData"], "This is a test!!!!");
  EXPECT_EQ(putScreen["focus"], "Put Game Data");
  EXPECT_TRUE(putScreen["m_isRunningOnKIVOHardware"].get<bool>());
  EXPECT_NE(readText(folder / "put.log").find("Key Up: DOWN_ARROW"), std::string::npos);
  const auto [above, below] = redPixelsAboveAndBelow(readPicture(folder / "put.png"));
  EXPECT_GT(above + below, 1000) << "the focused button is drawn on red";

  // A later run on the same console, whose gamer request is cancelled, reads the value back.
  writeText(folder / "get.txt", started + "0s attach 0\n1s press 0 P\n1.5s press 0 DOWN\n1.8s press 0 RIGHT\n2.1s press 0 P\n3s quit\n");
  const auto get = runPlayer("--headless --scene ShowProducts --frames 6000 --script " + (folder / "get.txt").string() +
                             " --dump-state " + (folder / "get.json").string() + console +
                             promptConsole(folder, R"(, "gamerInfoAnswer": "cancel")"));
  ASSERT_EQ(get.exitCode, 0) << get.output;
  const auto getScreen = componentFields(readJson(folder / "get.json"), "KivoShowProducts");
  EXPECT_EQ(getScreen["m_status"], "RequestGamerInfoOnCancel");
  EXPECT_EQ(getScreen["m_gamerUsername"], "");
  EXPECT_EQ(getScreen["m_gameData"], "This is a test!!!!");
  EXPECT_EQ(getScreen["focus"], "Get Game Data");
}

}  // namespace
