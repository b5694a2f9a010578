// Ground streaming through real frames: the 2 × 3 patch grid shifted against
// the aircraft's speeds, the RIGHT, LEFT, BACK and FRONT moves, lateral moves
// before moves along z, the truncated half size, and the sun by the camera.
#include <array>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "game/air_controller.h"
#include "game/environment_manager.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "tests/game/game_fixture.h"

namespace {

// Drives the ground streaming frame by frame and checks which patch and row it treats as current
// and where the others end up. Each test calls build() first, which loads a scene with six
// patches, an aircraft and optionally a sun. Then speeds() or a moved aircraft sets up the
// condition, and step() lets the streaming react. A disabled aircraft stays put while the ground
// slides past it, so expected positions follow from speed / 64 per frame. Results are read from
// the indices of the streaming component and from the transforms that the fixture keeps.
const glm::vec3 CameraAt{0.0f, 40.0f, -320.0f};
// The z matters to the row tests: with a half size of 512, a row is passed once its z drops below
// -308 - 512 = -820.
const glm::vec3 AircraftAt{0.0f, 31.5f, -308.0f};
const glm::vec3 SunAt{300.0f, 600.0f, 2500.0f};

// The object pointers are filled by the scene callback inside build(), so the helpers that read
// patches, rows or speeds must not be called before it.
class GroundTest : public GameFixture {
 protected:
  // `patchX[i]` is the x of patch i in both rows; rows at z 0 and patchSize.
  void build(float patchSize, std::array<float, 3> patchX, int centerID, bool flyingAircraft, bool withSun = true) {
    // The parameters are captured by value, so the callback does not depend on the stack frame of
    // build(); the created objects are stored through `this`.
    const int scene = engine.addScene("Ground", [=, this](engine::Engine& e) {
      engine::SceneObject& cameraObject = e.createObject("Main Camera");
      cameraObject.setTag("MainCamera");
      cameraObject.transform().setPosition(CameraAt);
      engine::Camera& camera = cameraObject.addComponent<engine::Camera>();

      gameManager = &e.createObject("GameManager").addComponent<GameManager>();
      auto& levelManager = e.createObject("LevelManager").addComponent<LevelManager>();
      gameManager->m_levelManager = &levelManager;
      levelManager.m_mainCamera = &camera;

      engine::SceneObject& aircraftObject = e.createObject("Aircraft");
      aircraftObject.transform().setPosition(AircraftAt);
      aircraft = &aircraftObject.addComponent<AirController>();
      // Held still, the aircraft is a plain source of speeds that the test sets.
      aircraft->setEnabled(flyingAircraft);
      levelManager.m_player = aircraft;

      engine::SceneObject& ground = e.createObject("Ground");
      for (int r = 0; r < 2; ++r) {
        engine::SceneObject& row = e.createObject("Row" + std::to_string(r));
        row.transform().setParent(&ground.transform());
        row.transform().setPosition({0.0f, 0.0f, patchSize * static_cast<float>(r)});
        rows[static_cast<size_t>(r)] = &row;
        for (int i = 0; i < 3; ++i) {
          engine::SceneObject& patch = e.createObject("Patch" + std::to_string(r) + std::to_string(i));
          // Not keeping the world position, then setting a local one with z 0, puts the patch at
          // the depth of its row. Moving a row therefore carries its three patches along.
          patch.transform().setParent(&row.transform(), false);
          patch.transform().setLocalPosition({patchX[static_cast<size_t>(i)], 0.0f, 0.0f});
          patches[static_cast<size_t>(r)][static_cast<size_t>(i)] = &patch;
        }
      }
      // Without a sun the member stays null, and that null is what m_sunContainer receives further
      // down.
      if (withSun) {
        sun = &e.createObject("Sun");
        sun->transform().setPosition(SunAt);
      }

      streaming = &e.createObject("EnvironmentManager").addComponent<EnvironmentManager>();
      streaming->m_groundContainer = &ground;
      streaming->m_groundPatchSize = patchSize;
      streaming->m_player = aircraft;
      streaming->m_sunContainer = sun;
      // Must name the patch whose x range holds the aircraft at x 0; otherwise the first frame
      // would already start a lateral move.
      streaming->m_currentCenterID = centerID;
      levelManager.m_environmentManager = streaming;
    });
    loadScene(scene);
  }
  // Writes the speed fields directly, in units per second. With the aircraft disabled the values
  // hold from frame to frame; 64 means one unit a frame.
  void speeds(float forward, float lateral) {
    aircraft->m_currentFwdSpeed = forward;
    aircraft->m_currentLateralSpeed = lateral;
  }
  float patchX(int row, int index) const { return patches[size_t(row)][size_t(index)]->transform().position().x; }
  float rowZ(int row) const { return rows[size_t(row)]->transform().position().z; }
  // Every patch at ground height, and each at the depth of its row.
  void expectFlatRows() const {
    for (int r = 0; r < 2; ++r) {
      EXPECT_EQ(rows[size_t(r)]->transform().position().y, 0.0f) << "row " << r;
      for (int i = 0; i < 3; ++i) {
        const glm::vec3 at = patches[size_t(r)][size_t(i)]->transform().position();
        EXPECT_EQ(at.y, 0.0f) << "patch " << r << i;
        EXPECT_FLOAT_EQ(at.z, rowZ(r)) << "patch " << r << i;
      }
    }
  }
  // The streaming lists the patches of row 0 alone, so this shows that a lateral move reached the
  // matching patches of row 1 too.
  void expectRowsAgree() const {
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(patchX(1, i), patchX(0, i)) << "patch " << i;
  }

  GameManager* gameManager = nullptr;
  AirController* aircraft = nullptr;
  EnvironmentManager* streaming = nullptr;
  engine::SceneObject* sun = nullptr;
  std::array<engine::SceneObject*, 2> rows{};
  std::array<std::array<engine::SceneObject*, 3>, 2> patches{};
};

// The lists are already filled when build() returns, before any frame, while the half size still
// holds -1 until the first step. L1 holds the two rows and L2 the three patches of the first row.
TEST_F(GroundTest, ListsComeFromTheContainerWhenEnabled) {
  build(1024.0f, {-1024.0f, 0.0f, 1024.0f}, 1, false);
  ASSERT_EQ(streaming->m_groundPatchesL1.size(), 2u);
  ASSERT_EQ(streaming->m_groundPatchesL2.size(), 3u);
  EXPECT_EQ(streaming->m_groundPatchesL1[1].get(), rows[1]);
  EXPECT_EQ(streaming->m_groundPatchesL2[2].get(), patches[0][2]);
  EXPECT_EQ(streaming->m_halfSize, -1);  // worked out at start
  step();
  EXPECT_EQ(streaming->m_halfSize, 512);
  EXPECT_EQ(streaming->m_cameraMain.get(), &engine.find("Main Camera")->transform().sceneObject());
  EXPECT_TRUE(log->texts(engine::LogLevel::Error).empty());
}

// Enabling has to rebuild the lists, not append to them: appending would give 4 rows and 6 patches
// here.
TEST_F(GroundTest, EnabledAgainItListsEachRowAndPatchOnce) {
  build(1024.0f, {-1024.0f, 0.0f, 1024.0f}, 1, false);
  step();
  streaming->setEnabled(false);
  streaming->setEnabled(true);
  EXPECT_EQ(streaming->m_groundPatchesL1.size(), 2u);
  EXPECT_EQ(streaming->m_groundPatchesL2.size(), 3u);
}

// The ground goes left by 9.375 a frame: 54 frames give -506.25, still inside the half size of
// 512, and frame 55 gives -515.625. The leftmost patch then jumps three patch widths, 3072, to
// become the rightmost.
TEST_F(GroundTest, SteeringRightShiftsTheGroundLeftUntilRightMovesTheLeftmostPatchAcross) {
  build(1024.0f, {-1024.0f, 0.0f, 1024.0f}, 1, false);
  speeds(0.0f, 600.0f);  // 9.375 per frame: the middle patch passes x = -512 in frame 55
  step(54);
  EXPECT_EQ(streaming->m_currentCenterID, 1);
  EXPECT_FLOAT_EQ(patchX(0, 1), -506.25f);
  step();
  EXPECT_EQ(streaming->m_currentCenterID, 2);
  EXPECT_FLOAT_EQ(patchX(0, 0), -1024.0f - 515.625f + 3072.0f);
  EXPECT_FLOAT_EQ(patchX(0, 1), -515.625f);
  EXPECT_FLOAT_EQ(patchX(0, 2), 1024.0f - 515.625f);
  expectRowsAgree();
  expectFlatRows();
  EXPECT_EQ(streaming->m_currentPatchID, 0);
  // Once only: the next one comes a whole patch later.
  step(108);
  EXPECT_EQ(streaming->m_currentCenterID, 2);
  step(2);
  EXPECT_EQ(streaming->m_currentCenterID, 0);
  expectRowsAgree();
}

// Mirror of the move to the right. In frame 55 patch 0 stands at 515.625, beyond 512, so the
// centre steps from 0 down to 2, and patch 1, then the rightmost, goes 3072 to the left.
TEST_F(GroundTest, LeftFromTheFirstPatchWrapsToTheLastAndMovesPatchOne) {
  // Patch 0 under the aircraft, patch 1 to its right, patch 2 to its left.
  build(1024.0f, {0.0f, 1024.0f, -1024.0f}, 0, false);
  speeds(0.0f, -600.0f);
  step(55);
  EXPECT_EQ(streaming->m_currentCenterID, 2);
  EXPECT_FLOAT_EQ(patchX(0, 1), 1024.0f + 515.625f - 3072.0f);
  EXPECT_FLOAT_EQ(patchX(0, 0), 515.625f);
  EXPECT_FLOAT_EQ(patchX(0, 2), -1024.0f + 515.625f);
  expectRowsAgree();
  expectFlatRows();
}

// At 500 / 64 = 7.8125 units a frame, row 0 needs 820 / 7.8125 = 104.96 frames to be passed, hence
// frame 105. Later moves are 1024 / 7.8125 = 131.07 frames apart, so the whole-frame gap is 131 or
// 132.
TEST_F(GroundTest, AtForwardSpeed500RowsOf1024MoveBackEvery2Point05SecondsInTurn) {
  build(1024.0f, {-1024.0f, 0.0f, 1024.0f}, 1, false);
  speeds(500.0f, 0.0f);
  std::vector<int> moveFrames;
  std::vector<int> currentRows;
  for (int frame = 1; frame <= 64 * 12; ++frame) {
    // A move is recognised by a change of the current row between two frames, so the loop needs no
    // hook into the streaming.
    const int before = streaming->m_currentPatchID;
    step();
    if (streaming->m_currentPatchID != before) {
      moveFrames.push_back(frame);
      currentRows.push_back(streaming->m_currentPatchID);
      // The row just passed went two rows ahead: the rows stay one patch apart.
      EXPECT_FLOAT_EQ(std::abs(rowZ(0) - rowZ(1)), 1024.0f);
      const int passed = streaming->GetLastPatchID();
      EXPECT_GT(rowZ(passed), rowZ(streaming->m_currentPatchID));
      EXPECT_EQ(rows[size_t(passed)]->transform().position().x, 0.0f);
      expectFlatRows();
    }
  }
  // Row 0 passes z = -308 - 512 first, after 1.64 s.
  ASSERT_GE(moveFrames.size(), 5u);
  EXPECT_EQ(moveFrames[0], 105);
  for (size_t i = 1; i < moveFrames.size(); ++i) {
    const int gap = moveFrames[i] - moveFrames[i - 1];
    EXPECT_TRUE(gap == 131 || gap == 132) << gap;  // 2.048 s at 64 frames per second
    // The first move makes row 1 current, so even entries hold 1 and odd ones 0.
    EXPECT_EQ(currentRows[i], i % 2 == 0 ? 1 : 0);
  }
  const double average = (moveFrames.back() - moveFrames.front()) / 64.0 / double(moveFrames.size() - 1);
  EXPECT_NEAR(average, 2.048, 0.01);
  EXPECT_EQ(streaming->m_currentCenterID, 1);  // nothing across
}

// Both edges are crossed at 600 > 512. The first frame moves the centre alone; the second sends
// row 0 two rows ahead, from 0 to 2048. By the third, 600 lies within half a patch of both the new
// centre and the new row, each at 1024, so nothing changes.
TEST_F(GroundTest, ALateralMoveComesFirstAndTheMoveAlongZInALaterFrame) {
  build(1024.0f, {-1024.0f, 0.0f, 1024.0f}, 1, false);
  speeds(0.0f, 0.0f);
  // Past the right edge of the middle patch and past the far edge of row 0 at once.
  aircraft->transform().setPosition({600.0f, 31.5f, 600.0f});
  step();
  EXPECT_EQ(streaming->m_currentCenterID, 2);
  EXPECT_EQ(streaming->m_currentPatchID, 0);
  step();
  EXPECT_EQ(streaming->m_currentCenterID, 2);
  EXPECT_EQ(streaming->m_currentPatchID, 1);
  EXPECT_FLOAT_EQ(rowZ(0), 2048.0f);
  step();
  EXPECT_EQ(streaming->m_currentCenterID, 2);
  EXPECT_EQ(streaming->m_currentPatchID, 1);
}

// At z -513 the aircraft is just short of the near edge of row 0 at -512. The index steps back
// from 0 to 1, while both rows keep their places.
TEST_F(GroundTest, FrontOnlyChangesTheCurrentRow) {
  build(1024.0f, {-1024.0f, 0.0f, 1024.0f}, 1, false);
  speeds(0.0f, 0.0f);
  aircraft->transform().setPosition({0.0f, 31.5f, -513.0f});
  step();
  EXPECT_EQ(streaming->m_currentPatchID, 1);  // wrapped below 0
  EXPECT_FLOAT_EQ(rowZ(0), 0.0f);
  EXPECT_FLOAT_EQ(rowZ(1), 1024.0f);
}

// One row of the table: the patch width, where the aircraft stands across, the whole-number half
// size expected and the centre index after one frame.
struct HalfSizeCase {
  float patchSize;
  float aircraftX;
  int halfSize;
  int centerAfter;
};

class GroundHalfSizeTest : public GroundTest, public ::testing::WithParamInterface<HalfSizeCase> {};

// The aircraft position is the probe: at a width of 1025, x 512.25 passes a half size of 512 but
// not 512.5, so the centre index tells whether the truncated value is really used for the move.
TEST_P(GroundHalfSizeTest, TheHalfSizeIsTruncated) {
  const HalfSizeCase& c = GetParam();
  build(c.patchSize, {-c.patchSize, 0.0f, c.patchSize}, 1, false);
  speeds(0.0f, 0.0f);
  aircraft->transform().setPosition({c.aircraftX, 31.5f, 0.0f});
  step();
  EXPECT_EQ(streaming->GetHalfPatchSize(), c.halfSize);
  EXPECT_EQ(streaming->m_halfSize, c.halfSize);
  EXPECT_EQ(streaming->m_currentCenterID, c.centerAfter);
}

// Exactly on the edge counts as inside, so 512 keeps centre 1. The negative case does the same
// check on the left, where centre 1 becomes 0.
INSTANTIATE_TEST_SUITE_P(Table, GroundHalfSizeTest,
                         ::testing::Values(HalfSizeCase{1024.0f, 512.0f, 512, 1},   // on the edge: no move
                                           HalfSizeCase{1024.0f, 512.5f, 512, 2},
                                           HalfSizeCase{1025.0f, 512.25f, 512, 2},  // 512.5 would not move
                                           HalfSizeCase{1025.0f, -512.25f, 512, 0},
                                           HalfSizeCase{1001.0f, 500.25f, 500, 2}));

// The camera jumps by 64 across, 50 up and 128 along. One frame closes 20 / 64 of the gap, which
// is 20 across and 40 along; after 64 more frames the remainder is far below the tolerance. The
// rise of 50 must not reach the sun.
TEST_F(GroundTest, TheSunFollowsTheCameraAcrossAndAlongAndKeepsItsHeight) {
  build(1024.0f, {-1024.0f, 0.0f, 1024.0f}, 1, false);
  speeds(0.0f, 0.0f);
  step();
  EXPECT_EQ(streaming->m_sunToCamOffset, CameraAt - SunAt);
  EXPECT_EQ(sun->transform().position(), SunAt);  // the camera has not moved

  engine::SceneObject* camera = engine.find("Main Camera");
  camera->transform().setPosition(CameraAt + glm::vec3(64.0f, 50.0f, 128.0f));
  step();  // factor 20 / 64
  EXPECT_NEAR(sun->transform().position().x, SunAt.x + 20.0f, 1e-3f);
  EXPECT_NEAR(sun->transform().position().y, SunAt.y, 1e-3f);
  EXPECT_NEAR(sun->transform().position().z, SunAt.z + 40.0f, 1e-3f);
  step(64);
  EXPECT_NEAR(sun->transform().position().x, SunAt.x + 64.0f, 1e-3f);
  EXPECT_NEAR(sun->transform().position().y, SunAt.y, 1e-3f);
  EXPECT_NEAR(sun->transform().position().z, SunAt.z + 128.0f, 1e-3f);
}

// Guards the null sun: two frames at one unit each must still shift the middle patch to -2.
TEST_F(GroundTest, WithoutASunTheGroundStillMoves) {
  build(1024.0f, {-1024.0f, 0.0f, 1024.0f}, 1, false, false);
  speeds(0.0f, 64.0f);  // one unit a frame to the right
  step(2);
  EXPECT_FLOAT_EQ(patchX(0, 1), -2.0f);
}

// Here the aircraft sets its own speeds from the stick. Counting 7.8125 units a frame, 58 frames
// shift the ground about 453, short of 512, and 82 frames about 641, past it. By frame 114 the
// rows have come about 891, beyond the 820 at which row 0 is passed.
TEST_F(GroundTest, TheFlyingAircraftSteeringRightInGameplayStreamsThePatchesAcross) {
  build(1024.0f, {-1024.0f, 0.0f, 1024.0f}, 1, true);
  gameManager->m_gameState = GS_GAMEPLAY;
  setAxis(0, game_keys::AXIS_LS_X, 1.0f);
  step(2);
  EXPECT_FLOAT_EQ(aircraft->m_currentLateralSpeed, aircraft->m_lateralSpeed);
  // 500 a second across, less the few units the aircraft drifts right: RIGHT at about one second.
  stepSeconds(0.875);
  EXPECT_EQ(streaming->m_currentCenterID, 1);
  stepSeconds(0.375);
  EXPECT_EQ(streaming->m_currentCenterID, 2);
  expectRowsAgree();
  // Meanwhile the rows stream toward the aircraft at its forward speed of 500.
  stepSeconds(0.5);
  EXPECT_EQ(streaming->m_currentPatchID, 1);
  setAxis(0, game_keys::AXIS_LS_X, 0.0f);
}

}  // namespace
