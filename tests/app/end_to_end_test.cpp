// kivo-player end to end: a scripted mission from the preload scene to the
// outro and back to the title, the autopilot, screenshots and refused input.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/texture.h"
#include "tests/app/player_run.h"

namespace {

using app_test::componentFields;
using app_test::readJson;
using app_test::readText;
using app_test::runPlayer;
using app_test::scenesLoaded;
using app_test::workFolder;
using app_test::writeText;

constexpr int GS_GAMEPLAY = 4, GS_PAUSE = 5, GS_OUTRO = 6;

// Attach the controller, leave the title with P, then keep firing for two
// minutes with the stick at rest: enemies crossing the crosshair get locked.
std::string missionScript() {
  std::string script = "0s attach 0\n3s press 0 P\n";
  for (int tenth = 60; tenth < 1200; tenth += 3) script += std::to_string(tenth / 10.0) + "s press 0 P\n";
  return script;
}

TEST(ScriptedMission, FromPreloadThroughTheOutroAndBackToTheTitle) {
  const auto folder = workFolder();
  // The console pauses and resumes, its system menu opens the pause menu
  // (whose Resume P takes), and a message brings a payload that is no JSON:
  // the game plays on. Game time stands still in a pause, so the events from
  // the first one on count frames.
  writeText(folder / "mission.txt", missionScript() + "20s pause\n1260f resume\n1340f menu\n1370f press 0 P\n"
                                                  "23s message KivoGameObject ContentSaveListenerOnError \"{not json\"\n");

  // 200 s: the mission has ended (its waves last two to three minutes) and nobody pressed P since.
  const auto outro = runPlayer("--headless --frames 12000 --script " + (folder / "mission.txt").string() +
                               " --dump-state " + (folder / "outro.json").string() + " --log " +
                               (folder / "outro.log").string() + " --data-dir " + (folder / "console").string());
  ASSERT_EQ(outro.exitCode, 0) << outro.output;
  const std::string outroLog = readText(folder / "outro.log");
  EXPECT_EQ(outroLog.find("in native method"), std::string::npos);
  // The receiver of the preload scene started the plugin as a console game does.
  EXPECT_NE(outroLog.find("KivoPluginVersion: VERSION=2.1.0.11"), std::string::npos);
  EXPECT_NE(outroLog.find("KIVO Plugin Initialized."), std::string::npos);
  const auto dump = readJson(folder / "outro.json");
  EXPECT_EQ(dump["scene"]["name"], "Game");
  EXPECT_EQ(componentFields(dump, "GameManager")["m_gameState"], GS_OUTRO);
  const auto level = componentFields(dump, "LevelManager");
  const int hits = level["m_currentHits"];
  const int score = level["m_currentScore"];
  EXPECT_GE(hits, 1);
  EXPECT_GT(score, 0);
  const auto* missionEnd = app_test::object(dump, "MissionEnd");
  ASSERT_NE(missionEnd, nullptr);
  EXPECT_TRUE((*missionEnd)["activeInHierarchy"].get<bool>());
  EXPECT_EQ(scenesLoaded(readText(folder / "outro.log")), (std::vector<std::string>{"Preload", "Title", "Game"}));

  // The same run with P at the outro: the title comes back 5 s later, and the
  // outro neither scored nor hit any more.
  writeText(folder / "restart.txt", missionScript() + "200s press 0 P\n");
  const auto restart = runPlayer("--headless --frames 12420 --script " + (folder / "restart.txt").string() +
                                 " --dump-state " + (folder / "title.json").string() + " --log " +
                                 (folder / "title.log").string());
  ASSERT_EQ(restart.exitCode, 0) << restart.output;
  EXPECT_EQ(readJson(folder / "title.json")["scene"]["name"], "Title");
  EXPECT_EQ(scenesLoaded(readText(folder / "title.log")),
            (std::vector<std::string>{"Preload", "Title", "Game", "Title"}));
}

TEST(ConsoleEvents, ThePauseAndTheSystemMenuPauseAMissionAndTheConsolesResumeEndsItsOwnPause) {
  const auto folder = workFolder();
  // Gameplay from about 6.6 s (the game scene loads at 3 s); game time stands
  // still in a pause, so the events from then on count frames.
  writeText(folder / "events.txt",
        "0s attach 0\n3s press 0 P\n8s pause\n490f dump-state " + (folder / "paused.json").string() +
            "\n500f resume\n510f dump-state " + (folder / "resumed.json").string() +
            "\n520f menu\n530f resume\n540f dump-state " + (folder / "menu.json").string() + "\n");
  const auto run = runPlayer("--headless --frames 545 --script " + (folder / "events.txt").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::pair<const char*, int> cases[] = {{"paused.json", GS_PAUSE}, {"resumed.json", GS_GAMEPLAY},
                                               {"menu.json", GS_PAUSE}};
  for (const auto& [file, state] : cases) {
    SCOPED_TRACE(file);
    const auto dump = readJson(folder / file);
    ASSERT_EQ(dump["scene"]["name"], "Game");
    EXPECT_EQ(componentFields(dump, "GameManager")["m_gameState"], state);
    EXPECT_EQ(componentFields(dump, "PauseMenu")["m_isPaused"], state == GS_PAUSE);
    EXPECT_EQ((*app_test::object(dump, "PauseOverlay"))["activeInHierarchy"], state == GS_PAUSE);
  }
}

TEST(ConsoleEvents, StartUpsToldToFailAreRetriedEverySecondUntilThePluginStarts) {
  const auto folder = workFolder();
  // The plugin answers after real milliseconds: the run lasts until it has started.
  writeText(folder / "fail.txt", "0s plugin-fail 2\n0s await-log \"KIVO Plugin Initialized.\"\n0s quit\n");
  const auto run = runPlayer("--headless --frames 20000 --script " + (folder / "fail.txt").string() + " --log " +
                             (folder / "run.log").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string log = readText(folder / "run.log");
  const size_t first = log.find("initKivoPlugin failed: The console was told to fail this start-up (1 more to fail)");
  const size_t second = log.find("initKivoPlugin failed: The console was told to fail this start-up (0 more to fail)");
  const size_t started = log.find("KIVO Plugin Initialized.");
  ASSERT_NE(first, std::string::npos) << log;
  ASSERT_NE(second, std::string::npos) << log;
  ASSERT_NE(started, std::string::npos) << log;
  EXPECT_LT(first, second);
  EXPECT_LT(second, started);
  EXPECT_EQ(log.find("initKivoPlugin failed", second + 1), std::string::npos);
}

TEST(Autopilot, PlaysAMissionWithHitsAndComesBackToTheTitleWhichShowsItsScoreNextTime) {
  const auto folder = workFolder();
  const std::string console = " --data-dir " + (folder / "console").string();
  const auto run = runPlayer("--headless --autopilot --dump-state " + (folder / "end.json").string() + console);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  int score = 0, hits = 0;
  double duration = 0;
  const size_t line = run.output.find("Mission 1: ");
  ASSERT_NE(line, std::string::npos) << run.output;
  ASSERT_EQ(std::sscanf(run.output.c_str() + line, "Mission 1: score %d, hits %d, duration %lf s", &score, &hits,
                        &duration),
            3);
  EXPECT_GE(hits, 1);
  EXPECT_GE(score, hits * 1500 - 10 * 500);  // hits score, enemy missiles may have cost some
  EXPECT_GT(duration, 60.0);
  EXPECT_EQ(readJson(folder / "end.json")["scene"]["name"], "Title");
  EXPECT_NE(run.output.find("New best score: " + std::to_string(score)), std::string::npos) << run.output;

  // The next run on the same console shows that score as the best on its
  // title, once the plugin that keeps it has started on its own thread.
  writeText(folder / "next.txt", "0s await-log \"KIVO Plugin Initialized.\"\n200f quit\n");
  const auto next = runPlayer("--headless --frames 20000 --script " + (folder / "next.txt").string() +
                              " --dump-state " + (folder / "next.json").string() + console);
  ASSERT_EQ(next.exitCode, 0) << next.output;
  const auto title = readJson(folder / "next.json");
  ASSERT_EQ(title["scene"]["name"], "Title");
  EXPECT_EQ(componentFields(title, "HighScoreBoard")["m_bestScore"], score);
  const auto* label = app_test::object(title, "BestScoreLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE((*label)["activeInHierarchy"].get<bool>());
  EXPECT_NE((*label)["components"][0]["fields"]["text"].get<std::string>().find(std::to_string(score)),
            std::string::npos);
}

// "--scene Game" puts the player straight into a mission: the autopilot flies
// it and goes back to the title, as it does after a mission begun there.
TEST(Autopilot, StartedInTheGameSceneFliesThatMissionAndEndsOnTheTitle) {
  const auto folder = workFolder();
  const auto run = runPlayer("--headless --scene Game --autopilot --dump-state " + (folder / "end.json").string() +
                             " --data-dir " + (folder / "console").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  int score = 0, hits = 0;
  const size_t line = run.output.find("Mission 1: ");
  ASSERT_NE(line, std::string::npos) << run.output;
  ASSERT_EQ(std::sscanf(run.output.c_str() + line, "Mission 1: score %d, hits %d", &score, &hits), 2);
  EXPECT_GE(hits, 1);
  EXPECT_EQ(run.output.find("Mission 2: "), std::string::npos) << run.output;
  EXPECT_EQ(readJson(folder / "end.json")["scene"]["name"], "Title");
}

TEST(Screenshot, HeadlessRunsDrawTheTitleScreen) {
  const auto folder = workFolder();
  const auto run = runPlayer("--headless --frames 240 --screenshot " + (folder / "title.png").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(folder / "title.png", std::ios::binary);
  const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  engine::Texture2D picture(1, 1);
  ASSERT_TRUE(picture.loadImage(png));
  EXPECT_EQ(picture.width(), 1280);  // the game's 720p screen mode
  EXPECT_EQ(picture.height(), 720);
  // Not one flat colour: the title text and the aircraft are drawn.
  const engine::Color32 corner = picture.pixel(0, 0);
  int differing = 0;
  for (const engine::Color32& pixel : picture.pixels()) differing += pixel == corner ? 0 : 1;
  EXPECT_GT(differing, 1280 * 720 / 100);
}

TEST(RefusedInput, BadArgumentsScriptsAndScenesExitWithCodeTwoAndSayWhy) {
  const auto folder = workFolder();
  writeText(folder / "bad.txt", "0s attach 0\n# fine so far\n1s press 9 P\n");
  writeText(folder / "profile.json", R"({"hardwareName": "Kivo", "gamerInfoAnswer": "maybe"})");
  const std::vector<std::pair<std::string, std::string>> cases{
      {"--frames many", "--frames needs a whole number of frames, not 'many'"},
      {"--script " + (folder / "bad.txt").string(), "line 3: device must be 0 to 3, not '9'"},
      {"--script " + (folder / "missing.txt").string(), "cannot read the script"},
      {"--headless --scene Nowhere", "no scene 'Nowhere' in the build list"},
      {"--headless --console-profile " + (folder / "missing.json").string(), "cannot read the console profile"},
      {"--headless --console-profile " + (folder / "profile.json").string(),
       "gamerInfoAnswer must be \"success\", \"failure\" or \"cancel\""},
      {"--headless --record " + (folder / "no-folder" / "run.rec").string(), "cannot write the recording"},
      {"--headless --missions 3", "--missions needs --autopilot"},
  };
  for (const auto& [arguments, message] : cases) {
    const auto run = runPlayer(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments;
    EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
  }
}

}  // namespace
