// The scene order of the game: the build list, preload to title after two
// seconds, title to game only when player 1's P, M, H or W goes down there.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "game/preload.h"
#include "game/title_screen.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace game_keys;

TEST_F(GameFixture, TheBuildListStartsWithPreloadTitleAndGameInOrder) {
  const std::vector<std::string> expected = {"Preload", "Title", "Game"};
  ASSERT_GE(engine.buildList().size(), expected.size());
  for (size_t index = 0; index < expected.size(); ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(engine.buildList()[index].name, expected[index]);
    loadScene(static_cast<int>(index));
    step();
    EXPECT_EQ(engine.activeSceneName(), expected[index]);
    EXPECT_NE(engine::Camera::main(), nullptr);
  }
  EXPECT_TRUE(log->texts(engine::LogLevel::Error).empty()) << ::testing::PrintToString(log->texts(engine::LogLevel::Error));
}

TEST_F(GameFixture, PreloadLoadsTheTitleTwoSecondsAfterItStarts) {
  loadScene(PRELOAD_SCENE_INDEX);
  ASSERT_NE(find<Preload>(), nullptr);
  step();  // the preload component starts in this frame
  stepSeconds(2.0 - FRAME);
  EXPECT_EQ(engine.activeSceneIndex(), PRELOAD_SCENE_INDEX);
  step();
  EXPECT_EQ(engine.activeSceneIndex(), TITLE_SCENE_INDEX);
  EXPECT_NE(find<TitleScreen>(), nullptr);
}

class TitleStartTest : public GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TitleStartTest, PlayerOnesButtonGoingDownLoadsTheGame) {
  loadScene(TITLE_SCENE_INDEX);
  step(10);
  press(0, GetParam());
  step();
  EXPECT_EQ(engine.activeSceneIndex(), GAME_SCENE_INDEX);
}

INSTANTIATE_TEST_SUITE_P(StartButtons, TitleStartTest, ::testing::Values(P, M, H, W));

TEST_F(GameFixture, OtherButtonsAndOtherPlayersDoNotStartTheGame) {
  loadScene(TITLE_SCENE_INDEX);
  step();
  for (int code : {L1, R1, L3, R3, MENU, DPAD_UP}) tap(0, code);
  for (int device = 1; device < 4; ++device) {
    for (int code : {P, M, H, W}) tap(device, code);
  }
  step(10);
  EXPECT_EQ(engine.activeSceneIndex(), TITLE_SCENE_INDEX);
}

TEST_F(GameFixture, HoldingPWhileTheTitleLoadsDoesNotStartTheGame) {
  loadScene(PRELOAD_SCENE_INDEX);
  stepSeconds(1.0);
  press(0, P);
  stepSeconds(2.0);
  ASSERT_EQ(engine.activeSceneIndex(), TITLE_SCENE_INDEX);
  stepSeconds(1.0);
  EXPECT_EQ(engine.activeSceneIndex(), TITLE_SCENE_INDEX);
  // Going down again, now that the title runs, starts it.
  release(0, P);
  step();
  press(0, P);
  step();
  EXPECT_EQ(engine.activeSceneIndex(), GAME_SCENE_INDEX);
}

TEST_F(GameFixture, PressingPInTheFrameTheTitleLoadsDoesNotStartTheGame) {
  loadScene(PRELOAD_SCENE_INDEX);
  step();
  stepSeconds(2.0 - FRAME);
  press(0, P);
  step();  // the preload hands over at the end of this frame; P went down in it
  ASSERT_EQ(engine.activeSceneIndex(), TITLE_SCENE_INDEX);
  step(5);
  EXPECT_EQ(engine.activeSceneIndex(), TITLE_SCENE_INDEX);
}

}  // namespace
