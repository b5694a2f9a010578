// The player's aircraft in a small battle scene: the flick that starts an
// evade roll, the roll itself, steering and snap-back, the window around the
// camera, finding tagged enemies and locking them under the crosshair.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/maths.h"
#include "tests/game/combat_rig.h"

namespace {

// A power of two is exact in binary, so 2 * DT and 5 + DT carry no rounding, and the tests can
// count frames right up to a limit.
constexpr float DT = 1.0f / 64.0f;  // the fixture's frame

class AirControllerTest : public CombatRig {};

// The four flags are the state expected once every stick frame of the case has been played. An
// evading flag also implies invincibility and one evade sound.
struct FlickCase {
  const char* name;
  std::vector<std::pair<float, int>> stickFrames;  // stick x and the frames it is held
  bool possibleLeft, possibleRight, evadingLeft, evadingRight;
};

// Full deflection to one side arms the roll to the other: right arms left. The flick's own frame
// counts, so after 11 centred frames it comes 12 frames after arming (0.1875 s) and rolls; after
// 12 it comes at 13 (0.203 s) and does not. Time runs from arming even while the stick is held
// over. A late flick only disarms in its first frame; the next frame at that side arms the
// opposite roll.
TEST_F(AirControllerTest, FlickArmingAndTriggering) {
  // The threshold is 0.2 s: 12.8 frames at 64 frames per second.
  const FlickCase cases[] = {
      {"full right then full left", {{1.0f, 1}, {-1.0f, 1}}, true, false, true, false},
      {"full left then full right", {{-1.0f, 1}, {1.0f, 1}}, false, true, false, true},
      {"through the centre in time", {{1.0f, 1}, {0.0f, 11}, {-1.0f, 1}}, true, false, true, false},
      {"through the centre too late", {{1.0f, 1}, {0.0f, 12}, {-1.0f, 1}}, false, false, false, false},
      {"back from the side after the threshold", {{1.0f, 1}, {0.0f, 13}}, false, false, false, false},
      {"disarmed, the other side arms", {{1.0f, 1}, {0.0f, 13}, {-1.0f, 1}}, false, true, false, false},
      {"held at the side stays armed", {{1.0f, 64}}, true, false, false, false},
      {"held a second, then the flick is late", {{1.0f, 64}, {-1.0f, 1}}, false, false, false, false},
      {"held a second, the other side arms next", {{1.0f, 64}, {-1.0f, 2}}, false, true, false, false},
      {"0.99 never arms", {{0.99f, 1}, {-1.0f, 1}}, false, true, false, false},
      {"no second roll while rolling", {{1.0f, 1}, {-1.0f, 1}, {1.0f, 1}, {-1.0f, 1}}, true, false, true, false},
  };
  for (const FlickCase& each : cases) {
    SCOPED_TRACE(each.name);
    engine::Log::capture();
    CombatRig::Layout layout;
    layout.aircraft = {0.0f, 0.0f, 0.0f};
    // A fresh scene per case keeps arming flags, a running roll and the sound count from leaking
    // into the next one.
    load(layout);
    playUntilGameplay();
    for (const auto& [x, frames] : each.stickFrames) {
      stick(x);
      step(frames);
    }
    // Starting a roll does not clear its arming flag, so a case that rolls left expects
    // m_possibleEvadeLeft and m_isEvadingLeft together.
    EXPECT_EQ(aircraft->m_possibleEvadeLeft, each.possibleLeft);
    EXPECT_EQ(aircraft->m_possibleEvadeRight, each.possibleRight);
    EXPECT_EQ(aircraft->m_isEvadingLeft, each.evadingLeft);
    EXPECT_EQ(aircraft->m_isEvadingRight, each.evadingRight);
    const bool rolling = each.evadingLeft || each.evadingRight;
    EXPECT_EQ(health->m_isInvincible, rolling);
    EXPECT_EQ(evadeSound->timesPlayed(), rolling ? 1 : 0);
    stick(0.0f);
  }
}

// A roll to either side: armed at one full side, flicked to the other, from
// the middle of the window or beyond its top edge.
struct RollCase {
  const char* name;
  float flick;  // the stick's x after arming at -flick
  float placedY;
  // Pointers to members let one test body check the left or the right pair of flags.
  bool AirController::*evading;
  bool AirController::*possible;
};

// The fixture already has a gtest Test base, so only the parameter interface is mixed in;
// TestWithParam would add a second Test base.
class RollTest : public AirControllerTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollTest, HoldsPositionKeepsTheAircraftSafeAndEndsAfterTwelveTurns) {
  const RollCase& c = GetParam();
  load({});
  aircraft->m_evadeSpeed = 720.0f;  // 12 per frame toward 4320: 360 frames
  playUntilGameplay();
  // Placed after play has begun, because a resting stick eases the aircraft home in the frames
  // before it.
  aircraft->transform().setPosition({0.0f, c.placedY, 0.0f});
  stick(-c.flick);
  step();
  stick(c.flick);  // held: steering would move the aircraft that way
  step();
  ASSERT_TRUE((*aircraft).*c.evading);
  // Read after the frame that starts the roll, so movement from the arming and flick frames is
  // already included. From here the position must stay exactly equal.
  const glm::vec3 held = aircraft->transform().position();
  int safeFrames = 1;  // the frame the roll started in
  float lastRoll = aircraft->transform().eulerAngles().z;
  float rolled = 0.0f;
  // The cap turns a roll that never ends into a failed count instead of an endless loop.
  while (health->m_isInvincible && safeFrames < 1000) {
    step();
    // The frame in which invincibility drops belongs neither to the count nor to the position
    // check.
    if (!health->m_isInvincible) break;
    ++safeFrames;
    EXPECT_EQ(aircraft->transform().position(), held);
    // The z angle wraps at 360, so the signed differences are summed: from 355 to 7 counts as +12.
    // This holds while a frame turns less than 180 degrees.
    rolled += engine::deltaAngle(lastRoll, aircraft->transform().eulerAngles().z);
    lastRoll = aircraft->transform().eulerAngles().z;
  }
  EXPECT_EQ(safeFrames, 360);
  EXPECT_GT(-c.flick * rolled, 90.0f);  // a left roll turns the roll angle up, a right one down
  EXPECT_FALSE((*aircraft).*c.evading);
  // Arming ends with the roll, so another roll to this side needs the stick at the opposite side
  // first.
  EXPECT_FALSE((*aircraft).*c.possible);
  // Free again: the held stick moves it.
  step();
  // Multiplying by the flick direction makes movement toward the held side positive for both left
  // and right.
  EXPECT_GT(c.flick * (aircraft->transform().position().x - held.x), 0.0f);
  EXPECT_EQ(evadeSound->timesPlayed(), 1);
}

INSTANTIATE_TEST_SUITE_P(Sides, RollTest,
                         ::testing::Values(RollCase{"Left", -1.0f, 0.0f, &AirController::m_isEvadingLeft,
                                                    &AirController::m_possibleEvadeLeft},
                                           RollCase{"Right", 1.0f, 0.0f, &AirController::m_isEvadingRight,
                                                    &AirController::m_possibleEvadeRight},
                                           RollCase{"LeftAtTheTopEdge", -1.0f, 12.0f, &AirController::m_isEvadingLeft,
                                                    &AirController::m_possibleEvadeLeft}),
                         [](const ::testing::TestParamInfo<RollCase>& info) { return std::string(info.param.name); });

struct WindowCase {
  // The expected position is the one after a single frame from the placed position.
  glm::vec2 camera, placed, expected;
  bool outX, outY;
};

// The window reaches 8 units sideways and 9 up and down from the camera: at (3, 2) it spans x -5
// to 11 and y -7 to 11. The axes behave differently: x beyond the edge is eased back by a fraction
// of the overshoot, while y is put on the edge at once. Placed at (10, 12) with the camera at the
// origin, one frame gives x 9.9375 and y 9.
TEST_F(AirControllerTest, WindowEdgesAroundTheCamera) {
  load({});
  aircraft->m_localAgility = 0.0f;  // the deflected stick only keeps the snap-back away
  playUntilGameplay();
  stick(0.5f);
  step();
  const float pull = 2.0f * DT;
  const WindowCase cases[] = {
      {{0, 0}, {10, 0}, {10 + (8 - 10) * pull, 0}, true, false},
      {{0, 0}, {-10, 0}, {-10 + (-8 + 10) * pull, 0}, true, false},
      {{0, 0}, {0, 12}, {0, 9}, false, true},
      {{0, 0}, {0, -12}, {0, -9}, false, true},
      {{0, 0}, {10, 12}, {10 + (8 - 10) * pull, 9}, true, true},
      {{0, 0}, {7.5f, 8.5f}, {7.5f, 8.5f}, false, false},
      {{3, 2}, {12, 12}, {12 + (11 - 12) * pull, 11}, true, true},
      {{3, 2}, {-6, -8}, {-6 + (-5 + 6) * pull, -7}, true, true},
  };
  for (const WindowCase& each : cases) {
    SCOPED_TRACE(::testing::Message() << "placed " << each.placed.x << ", " << each.placed.y);
    camera->transform().setPosition({each.camera, -20.0f});
    aircraft->transform().setPosition({each.placed, 0.0f});
    step();
    const glm::vec3 now = aircraft->transform().position();
    EXPECT_FLOAT_EQ(now.x, each.expected.x);
    EXPECT_FLOAT_EQ(now.y, each.expected.y);
    EXPECT_EQ(now.z, 0.0f);
    // The sixth case lies inside the window and follows one with both flags set, so it also proves
    // that the flags are cleared again.
    EXPECT_EQ(aircraft->m_outOfBoundsX, each.outX);
    EXPECT_EQ(aircraft->m_outOfBoundsY, each.outY);
  }
}

// The limit applies to the length of the deflection, not to either axis: (0.17, 0.17) is about
// 0.2404 long and resets the timer, although neither part reaches 0.24.
TEST_F(AirControllerTest, StickDeflectionBeyondPointTwoFourHoldsOffTheSnapBack) {
  load({});
  // Longer than the 5 s preset below, so the snap-back does not set in during these cases.
  aircraft->m_snapWaitTime = 10.0f;
  playUntilGameplay();
  const std::pair<glm::vec2, bool> cases[] = {
      {{0.2f, 0.0f}, false}, {{0.25f, 0.0f}, true}, {{0.0f, -0.25f}, true},
      {{0.17f, 0.17f}, true}, {{0.0f, 0.0f}, false},
  };
  for (const auto& [deflection, resets] : cases) {
    SCOPED_TRACE(::testing::Message() << deflection.x << ", " << deflection.y);
    // Starting from 5 tells the two outcomes apart: a reset gives 0, a resting stick counts on to
    // 5.015625.
    aircraft->m_snapWaitTimer = 5.0f;
    stick(deflection.x, deflection.y);
    step();
    EXPECT_EQ(aircraft->m_snapWaitTimer, resets ? 0.0f : 5.0f + DT);
    // Steering has no such limit: a deflection of 0.2 leaves the timer running but still gives a
    // lateral speed of 100.
    EXPECT_FLOAT_EQ(aircraft->m_currentLateralSpeed, deflection.x * 500.0f);
  }
}

TEST_F(AirControllerTest, RestingStickEasesBackHomeAndLevel) {
  load({});
  playUntilGameplay();
  aircraft->transform().setPosition({4.0f, 6.0f, 0.0f});
  // A roll of 320 is the same as -40, so the aircraft has to level out from both a yaw and a lean.
  aircraft->transform().setEulerAngles({0.0f, 20.0f, 320.0f});
  step();
  const float keep = 1.0f - 2.0f * DT;  // m_snapSpeed 2
  EXPECT_FLOAT_EQ(aircraft->transform().position().x, 4.0f * keep);
  EXPECT_FLOAT_EQ(aircraft->transform().position().y, 6.0f * keep);
  // Easing leaves 0.96875 of the distance per frame and never quite arrives. After 257 frames the
  // 6 units have shrunk to about 0.002, hence a tolerance instead of equality.
  stepSeconds(4.0);
  EXPECT_NEAR(aircraft->transform().position().x, 0.0f, 0.01f);
  EXPECT_NEAR(aircraft->transform().position().y, 0.0f, 0.01f);
  EXPECT_LT(engine::angleBetween(aircraft->transform().rotation(), engine::QuaternionIdentity), 0.5f);
}

TEST_F(AirControllerTest, SteeringMovesTurnsAndLeansUnderTheStick) {
  load({});
  playUntilGameplay();
  // Enough to hold off the snap-back, yet short of the full deflection that arms a roll. Two
  // seconds bring x to 6, still inside the window's 8, so no pull disturbs the result.
  stick(0.3f);
  step(128);  // two seconds
  const glm::vec3 position = aircraft->transform().position();
  EXPECT_NEAR(position.x, 0.3f * 10.0f * 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(aircraft->m_currentLateralSpeed, 150.0f);
  const glm::vec3 angles = aircraft->transform().eulerAngles();
  EXPECT_NEAR(angles.y, 0.3f * 30.0f, 0.1f);             // yaw
  // Angles read back from 0 to 360, so a lean of -18 degrees appears as 342.
  EXPECT_NEAR(angles.z, 360.0f - 0.3f * 30.0f * 2.0f, 0.2f);  // lean into the turn
}

TEST_F(AirControllerTest, OutsideGameplayTheStickIsIgnoredAndTheAircraftSnapsBack) {
  load({});
  aircraft->m_snapWaitTime = 2.0f;
  stick(1.0f);
  aircraft->transform().setPosition({3.0f, 0.0f, 0.0f});
  step();
  // The checks below mean something only if play has not begun.
  ASSERT_NE(gameManager->m_gameState, GS_GAMEPLAY);
  // One more than the wait of 2, so the wait already counts as over and the snap-back acts in this
  // very frame.
  EXPECT_EQ(aircraft->m_snapWaitTimer, 3.0f);
  EXPECT_EQ(aircraft->m_currentLateralSpeed, 0.0f);
  EXPECT_FALSE(aircraft->m_possibleEvadeLeft);
  EXPECT_LT(aircraft->transform().position().x, 3.0f);
}

TEST_F(AirControllerTest, FindsTaggedObjectsActiveOrNotParentFirstThenDepthFirst) {
  CombatRig::Layout layout;
  layout.extra = [](engine::Engine& e) {
    Enemy& a = addEnemy(e, "A", {0, 0, 100});
    // B carries no tag: the search must leave it out and still descend to C beneath it.
    engine::SceneObject& b = e.createObject("B");
    b.transform().setParent(&a.transform(), false);
    Enemy& c = addEnemy(e, "C", {0, 0, 0}, &b);
    c.sceneObject().setActive(false);
    addEnemy(e, "D", {0, 0, 0}, &a.sceneObject());
    addEnemy(e, "E", {0, 0, 100}).sceneObject().setActive(false);
    // Tagged like the others, but kept across loads, and expected to be missing from the results.
    e.createObject("Kept").setTag("Enemy");
    e.find("Kept")->keepAcrossLoads();
  };
  load(layout);
  auto names = [](const std::vector<engine::Handle<engine::SceneObject>>& found) {
    std::vector<std::string> out;
    for (const auto& object : found) out.push_back(object->name());
    return out;
  };
  EXPECT_EQ(names(AirController::FindObjectsWithTag("Enemy")), (std::vector<std::string>{"A", "C", "D", "E"}));
  engine::SceneObject& a = *engine.find("A");
  // Searching from an object includes the object itself when it has the tag, and leaves out E,
  // which lies outside its subtree.
  EXPECT_EQ(names(AirController::FindObjectsWithTag("Enemy", a)), (std::vector<std::string>{"A", "C", "D"}));
  EXPECT_EQ(names(AirController::FindObjectsWithTag("Enemy", *a.children().front())),
            (std::vector<std::string>{"C"}));
  step();  // the aircraft starts
  EXPECT_EQ(names(aircraft->m_internalEnemies), (std::vector<std::string>{"A", "C", "D", "E"}));
  ASSERT_EQ(aircraft->m_enemies.size(), 4u);
  // m_enemies follows the order of m_internalEnemies, and inactive C keeps its place in it.
  EXPECT_EQ(aircraft->m_enemies[1]->sceneObject().name(), "C");
}

TEST_F(AirControllerTest, LocksAnEnemyUnderTheCrosshairOnceUntilItComesBack) {
  CombatRig::Layout layout;
  layout.extra = [](engine::Engine& e) {
    addEnemy(e, "Ahead", {0, 0, 30});
    addEnemy(e, "Aside", {10, 0, 30});
  };
  load(layout);
  Enemy& ahead = *engine.find("Ahead")->getComponent<Enemy>();
  Enemy& aside = *engine.find("Aside")->getComponent<Enemy>();
  step(10);
  EXPECT_FALSE(ahead.m_isCrosshaired) << "no locking before play";
  playUntilGameplay();
  // Several frames under the crosshair must still give one entry and use up one marker.
  step(5);
  ASSERT_EQ(aircraft->m_targetedEnemies->size(), 1u);
  EXPECT_EQ((*aircraft->m_targetedEnemies)[0].get(), &ahead);
  EXPECT_TRUE(ahead.m_isCrosshaired);
  EXPECT_TRUE(ahead.m_activeCrosshair);
  EXPECT_FALSE(aside.m_isCrosshaired);
  EXPECT_EQ(crosshairs->m_currentIndex, 1);

  ahead.sceneObject().setActive(false);
  // Checked before any frame is stepped: deactivating the enemy takes it off the list at once.
  EXPECT_TRUE(aircraft->m_targetedEnemies->empty());
  step();
  ahead.sceneObject().setActive(true);
  step();
  EXPECT_EQ(aircraft->m_targetedEnemies->size(), 1u);
  EXPECT_TRUE(ahead.m_isCrosshaired);
  // The second lock takes the next marker from the pool rather than the first one again.
  EXPECT_EQ(crosshairs->m_currentIndex, 2);
}

}  // namespace
