// The best score through the console's real game data: the title shows what
// is stored (and nothing for text that is no score), and the outro stores a
// better score with the day's date and announces it, also when missiles in
// flight raise it further; the board waits for the plugin before it reads.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio_source.h"
#include "engine/system_call.h"
#include "game/game_manager.h"
#include "game/high_score.h"
#include "game/high_score_board.h"
#include "game/level_manager.h"
#include "game/new_record.h"
#include "platform/kivo_sdk.h"
#include "tests/game/game_fixture.h"

namespace {

class HighScoreTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The store answers once the plugin has started, a little real time after the first frames.
    for (int attempt = 0; attempt < 2000 && !log->contains("KIVO Plugin Initialized."); ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      step();
    }
    ASSERT_TRUE(log->contains("KIVO Plugin Initialized."));
  }
  static void store(const std::string& value) {
    engine::SystemCall call;
    KivoSDK::putGameData(HighScore::KEY, value);
  }
  static std::string stored() {
    engine::SystemCall call;
    return KivoSDK::getGameData(HighScore::KEY);
  }
};

TEST_F(HighScoreTest, TheTitleShowsTheStoredBestAndNothingForTextThatIsNoScore) {
  struct Case {
    const char* storedValue;
    const char* shown;  // nullptr: the label stays hidden
  };
  const Case cases[] = {
      {"12345 2026-12-24", "Best score 12345 (2026-12-24)"},
      {"700", "Best score 700"},
      {"1", "Best score 1"},
      {"", nullptr},
      {"abc", nullptr},
      {"12x 2026-12-24", nullptr},
      {"0", nullptr},
      {"-5", nullptr},
      {"99999999999", nullptr},  // beyond an int
  };
  for (const Case& c : cases) {
    store(c.storedValue);
    loadScene(TITLE_SCENE_INDEX);
    step(2);
    SCOPED_TRACE(c.storedValue);
    const HighScoreBoard* board = find<HighScoreBoard>();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->m_loaded);
    const engine::TextLabel* shown = board->m_label.get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->sceneObject().activeSelf(), c.shown != nullptr);
    if (c.shown != nullptr) {
      EXPECT_EQ(shown->text, c.shown);
    } else {
      EXPECT_EQ(board->m_bestScore, 0);
    }
  }
}

// The plugin is started by the callback receiver in its second frame, so the
// title's first frame is always before it is up.
TEST_F(GameFixture, TheTitlesBoardReadsTheBestOnlyOnceThePluginIsUp) {
  loadScene(TITLE_SCENE_INDEX);
  const HighScoreBoard* board = find<HighScoreBoard>();
  ASSERT_NE(board, nullptr);
  const auto pluginUp = [] {
    engine::SystemCall call;
    return KivoSDK::isPluginInitComplete();
  };
  for (int attempt = 0; attempt < 2000 && !pluginUp(); ++attempt) {
    step();
    // Once up the plugin stays up: down after the frame, it was down during the board's update.
    if (!pluginUp()) {
      ASSERT_FALSE(board->m_loaded) << "read in frame " << attempt + 1 << " with the plugin down";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(pluginUp());
  step();
  EXPECT_TRUE(board->m_loaded);
}

class OutroTest : public HighScoreTest {
 protected:
  void SetUp() override {
    HighScoreTest::SetUp();
    // 2027-03-05 00:00 UTC.
    engine.clock().setWallClock(engine::WallClockTime(std::chrono::seconds(1804204800)));
  }
  // The game scene ended with this score.
  void endMission(int score) {
    loadScene(GAME_SCENE_INDEX);
    step();
    game = GameManager::Instance();
    game->m_levelManager->m_currentScore = score;
    game->StartOutro();
    step();
    record = find<NewRecord>();
  }
  bool jinglePlayed() const { return record->m_sound->timesPlayed() > 0; }
  bool announced() const { return record->m_label->sceneObject().activeSelf(); }
  GameManager* game = nullptr;
  NewRecord* record = nullptr;
};

TEST_F(OutroTest, AScoreBelowOrAtTheBestLeavesItAsItIs) {
  for (const int score : {4000, 5000}) {
    store("5000 2020-01-01");
    endMission(score);
    stepSeconds(2.0);
    EXPECT_TRUE(record->m_checked);
    EXPECT_EQ(record->m_previousBest, 5000);
    EXPECT_FALSE(record->m_isNewRecord);
    EXPECT_EQ(stored(), "5000 2020-01-01");
    EXPECT_FALSE(announced());
    EXPECT_FALSE(jinglePlayed());
  }
}

TEST_F(OutroTest, ABetterScoreIsStoredWithTheDateAndAnnouncedAfterTheMissionEndJingle) {
  store("5000 2020-01-01");
  endMission(9000);
  EXPECT_TRUE(record->m_isNewRecord);
  EXPECT_EQ(stored(), "9000 2027-03-05");
  EXPECT_TRUE(announced());
  EXPECT_TRUE(log->contains("New best score: 9000"));
  stepSeconds(1.0);
  EXPECT_FALSE(jinglePlayed());
  stepSeconds(1.0);
  EXPECT_TRUE(jinglePlayed());

  // A missile still in flight hits: the record follows, announced once.
  game->m_levelManager->AddHit();
  step();
  EXPECT_EQ(stored(), "10500 2027-03-05");
  stepSeconds(3.0);
  EXPECT_EQ(record->m_sound->timesPlayed(), 1);
}

TEST_F(OutroTest, AnUnreadableStoredBestCountsAsNone) {
  store("lots");
  endMission(300);
  EXPECT_EQ(record->m_previousBest, 0);
  EXPECT_TRUE(record->m_isNewRecord);
  EXPECT_EQ(stored(), "300 2027-03-05");
}

}  // namespace
