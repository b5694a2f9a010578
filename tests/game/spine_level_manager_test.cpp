// The level manager in the game scene: the mission-start blinking into the
// intro and gameplay, time points at several frame rates, hits and score on
// the labels, and the restart at the title after P in the outro.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene_object.h"
#include "engine/ui.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace game_keys;

// Plays the game scene frame by frame and reads the level manager's labels, score and pending
// delayed calls, with the game state taken from the game manager. The constructor loads the scene
// without stepping, so the level manager has not started yet and the first step is time 0 of the
// mission. Most of the later cases run on to gameplay with playUntilGameplay and then press P,
// start the outro or count points. TimePointsTest repeats that run at several frame rates.
class LevelManagerTest : public GameFixture {
 protected:
  LevelManagerTest() {
    loadScene(GAME_SCENE_INDEX);
    level = find<LevelManager>();
  }
  GameManager& game() const { return *GameManager::Instance(); }
  bool missionStartShown() const { return level->m_missionStart->sceneObject().activeSelf(); }
  // Steps until gameplay begins; true when it did within `limit` seconds.
  bool playUntilGameplay(double dt, double limit = 5.0) {
    // The state is checked before each step, so the loop stops right after the frame in which
    // gameplay began and no further frame has added points. The check after the loop covers the
    // last step.
    for (double t = 0.0; t < limit; t += dt) {
      if (game().m_gameState == GS_GAMEPLAY) return true;
      step(1, dt);
    }
    return game().m_gameState == GS_GAMEPLAY;
  }

  LevelManager* level = nullptr;
};

TEST_F(LevelManagerTest, TheMissionStartBlinksFiveTimesThenTheIntroAndGameplayFollow) {
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(missionStartShown());
  step();  // the level manager starts: time 0 of the mission
  EXPECT_EQ(GameManager::Instance()->m_levelManager.get(), level);
  EXPECT_EQ(level->m_stageNum->text, "1");
  EXPECT_EQ(level->m_hitNum->text, "0");
  EXPECT_EQ(level->m_scoreNum->text, "0");

  struct Expect {
    double at;  // seconds after the start
    bool shown;
    // Goes up each time the text would be shown: 1 at 0 s, 2 at 0.5 s, 5 at 2.0 s. The sixth
    // count, at 2.5 s, starts the intro and leaves the text hidden.
    int blinker;
    EGameState state;
    bool scoring;  // time points counted by then: only gameplay counts them, not the intro
  };
  // Rows at a time minus FRAME pin a change to its exact frame: the old state must still hold one
  // frame earlier.
  const std::vector<Expect> timeline = {
      {0.0, true, 1, GS_LOGO, false},     {0.25 - FRAME, true, 1, GS_LOGO, false}, {0.25, false, 1, GS_LOGO, false},
      {0.5, true, 2, GS_LOGO, false},     {0.75, false, 2, GS_LOGO, false},        {1.0, true, 3, GS_LOGO, false},
      {1.25, false, 3, GS_LOGO, false},   {1.5, true, 4, GS_LOGO, false},          {1.75, false, 4, GS_LOGO, false},
      {2.0, true, 5, GS_LOGO, false},     {2.25, false, 5, GS_LOGO, false},        {2.5 - FRAME, false, 5, GS_LOGO, false},
      {2.5, false, 6, GS_INTRO, false},   {3.0 - FRAME, false, 6, GS_INTRO, false}, {3.0, false, 6, GS_GAMEPLAY, false},
      {4.0, false, 6, GS_GAMEPLAY, true},
  };
  double now = 0.0;
  for (const Expect& each : timeline) {
    SCOPED_TRACE(each.at);
    // Steps only the time since the previous row, which is nothing for the first one.
    stepSeconds(each.at - now);
    now = each.at;
    EXPECT_EQ(missionStartShown(), each.shown);
    EXPECT_EQ(level->m_blinker, each.blinker);
    EXPECT_EQ(game().m_gameState, each.state);
    EXPECT_EQ(level->m_scoreNum->text != "0", each.scoring) << level->m_scoreNum->text;
  }
  EXPECT_FALSE(level->isInvoking("BlinkMissionStart"));
  EXPECT_FALSE(level->m_missionEnd->sceneObject().activeSelf());
}

TEST_F(GameFixture, AMissionStartShownAtLoadStartsTheIntroAQuarterSecondLater) {
  loadScene(GAME_SCENE_INDEX);
  auto* level = find<LevelManager>();
  // Must happen before the first step. The blinking toggles the object, so it begins by hiding it:
  // the first showing comes at 0.25 s and the sixth count at 0.25 + 5 * 0.5 = 2.75 s.
  level->m_missionStart->sceneObject().setActive(true);
  step();
  EXPECT_FALSE(level->m_missionStart->sceneObject().activeSelf());
  stepSeconds(2.75 - FRAME);
  EXPECT_EQ(GameManager::Instance()->m_gameState, GS_LOGO);
  step();
  EXPECT_EQ(GameManager::Instance()->m_gameState, GS_INTRO);
}

// A frame rate and the points each frame must add. One second therefore yields 60 points at 60
// fps, 100 at 50 fps and 100 at 200 fps.
struct RateCase {
  int framesPerSecond;
  std::vector<int> gainPerFrame;  // repeats
};
// GoogleTest finds this overload by argument lookup and prints the rate instead of the raw bytes
// of the struct.
void PrintTo(const RateCase& rate, std::ostream* out) { *out << rate.framesPerSecond << " fps"; }

class TimePointsTest : public LevelManagerTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(TimePointsTest, GameplayAddsWholeTimePointsAndDropsTheFraction) {
  const RateCase& rate = GetParam();
  const double dt = 1.0 / rate.framesPerSecond;
  ASSERT_TRUE(playUntilGameplay(dt));
  // Nothing accrued before gameplay.
  EXPECT_EQ(level->m_currentScore, 0);
  int before = level->m_currentScore;
  int total = 0;
  for (int frame = 0; frame < rate.framesPerSecond; ++frame) {
    step(1, dt);
    const int gain = level->m_currentScore - before;
    // The pattern is counted from the first frame after gameplay began, so at 200 fps that frame
    // adds nothing and the second adds one.
    EXPECT_EQ(gain, rate.gainPerFrame[static_cast<size_t>(frame) % rate.gainPerFrame.size()]) << "frame " << frame;
    total += gain;
    before = level->m_currentScore;
  }
  EXPECT_EQ(level->m_scoreNum->text, std::to_string(total));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TimePointsTest,
                         ::testing::Values(RateCase{60, {1}}, RateCase{50, {2}}, RateCase{200, {0, 1}}),
                         [](const auto& info) { return std::to_string(info.param.framesPerSecond) + "fps"; });

// The mission is one frame old here, so no time points mix into the score. A hit is worth 1500:
// two make 3000, and taking off 3300 leaves -300, as the score is not held at zero.
TEST_F(LevelManagerTest, HitsAndScoresShowOnTheirLabels) {
  step();
  level->AddHit();
  level->AddHit();
  EXPECT_EQ(level->m_hitNum->text, "2");
  EXPECT_EQ(level->m_scoreNum->text, "3000");
  level->AddScore(-3300);
  EXPECT_EQ(level->m_currentScore, -300);
  EXPECT_EQ(level->m_scoreNum->text, "-300");
  EXPECT_EQ(level->m_stageNum->text, "1");
}

TEST_F(LevelManagerTest, POfPlayerOneInTheOutroRestartsAtTheTitleFiveSecondsLater) {
  ASSERT_TRUE(playUntilGameplay(FRAME));
  step(10);
  game().StartOutro();
  // Taken after the outro has begun, so any later gain could only come from time points running
  // on.
  const int score = level->m_currentScore;
  // Player 2's P does nothing.
  tap(1, P);
  step(2);
  EXPECT_FALSE(level->isInvoking("DelayedRestart"));
  EXPECT_EQ(level->m_currentScore, score);  // no time points in the outro
  level->AddHit();  // hits still count
  EXPECT_EQ(level->m_currentScore, score + 1500);

  press(0, P);
  step();
  EXPECT_TRUE(level->isInvoking("DelayedRestart"));
  release(0, P);
  // The delay counts from the frame of the press. This stops one frame short of five seconds, and
  // the next step completes them.
  stepSeconds(5.0 - FRAME);
  EXPECT_EQ(engine.activeSceneIndex(), GAME_SCENE_INDEX);
  step();
  EXPECT_EQ(engine.activeSceneIndex(), TITLE_SCENE_INDEX);
}

TEST_F(LevelManagerTest, ThreePressesInTheOutroRestartFiveSecondsAfterTheFirst) {
  ASSERT_TRUE(playUntilGameplay(FRAME));
  game().StartOutro();
  press(0, P);
  step();
  release(0, P);
  step();
  // Each tap takes two frames. With the release frame that makes the 5 frames since the first
  // press, and 5 + (300 - 6) at 60 fps leaves one frame to go.
  tap(0, P);
  tap(0, P);
  // Counting from the frame of the first press: 5 frames have run.
  stepSeconds(5.0 - 6 * FRAME);
  EXPECT_EQ(engine.activeSceneIndex(), GAME_SCENE_INDEX);
  step();
  EXPECT_EQ(engine.activeSceneIndex(), TITLE_SCENE_INDEX);
  // The later restarts died with the level manager.
  stepSeconds(1.0);
  // The two loads are the game scene and the title. A restart left over from the second or third
  // press would make it three.
  EXPECT_EQ(engine.scenesLoaded(), 2);
}

TEST_F(LevelManagerTest, PressingPDuringGameplaySchedulesNoRestart) {
  ASSERT_TRUE(playUntilGameplay(FRAME));
  tap(0, P);
  EXPECT_FALSE(level->isInvoking("DelayedRestart"));
}

}  // namespace
