// BasicHealth on a scene object through real frames: the change procedure,
// the magnitude rule, invincibility and the three callback lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/basic_health.h"

namespace {

// Checks how setting, adding and removing health change the value, the alive and impact flags and
// the callbacks raised. SetUp() subscribes to the three callback lists before the first frame, so
// the initial fill is recorded as well. Each callback appends a short text to one shared list,
// which keeps the order across the lists; takeCalls() hands that list over and empties it. Tests
// therefore drain it after their preparation and compare what the next change adds.
class HealthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.addScene("Health", [this](engine::Engine& e) {
      health = &e.createObject("Aircraft").addComponent<BasicHealth>();
      health->OnValueChanged += [this](float value) { calls.push_back("changed " + text(value)); };
      health->OnReachedMinValue += [this](float value) { calls.push_back("min " + text(value)); };
      health->OnReachedMaxValue += [this](float value) { calls.push_back("max " + text(value)); };
    });
    engine.loadSceneNow(0);
    engine.step(1.0 / 60.0);  // start: full health
  }
  // Drops the fraction, so 0.5 would read as "0"; tests that compare call texts use whole values.
  static std::string text(float value) { return std::to_string(static_cast<int>(value)); }
  std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

  engine::Engine engine;
  BasicHealth* health = nullptr;
  std::vector<std::string> calls;
};

// The first frame, run in SetUp(), fills the health to its maximum through the same callbacks as a
// later change, so both calls are waiting here.
TEST_F(HealthTest, StartsFullAndTellsValueAndMaximum) {
  EXPECT_EQ(health->GetHealth(), 100.0f);
  EXPECT_TRUE(health->m_isAlive);
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"changed 100", "max 100"}));
}

enum class Change { Set, Add, Remove };

// One change applied to a prepared state, with the health, calls and impact flag it should leave.
// The name becomes the suffix of the test name.
struct ChangeCase {
  const char* name;
  float startHealth;
  bool invincible;
  Change change;
  float argument;
  float expectedHealth;
  std::vector<std::string> expectedCalls;
  bool expectedImpact;
};

class HealthChangeTest : public HealthTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(HealthChangeTest, ChangesAndCalls) {
  const ChangeCase& c = GetParam();
  health->SetHealth(c.startHealth);
  health->SetInvincible(c.invincible);
  // Preparing the start health raises calls of its own; they are dropped so that the comparison
  // sees the tested change alone.
  takeCalls();
  switch (c.change) {
    case Change::Set: health->SetHealth(c.argument); break;
    case Change::Add: health->AddHealth(c.argument); break;
    case Change::Remove: health->RemoveHealth(c.argument); break;
  }
  // The checks come after a whole frame, so the health and the impact mark must also survive an
  // update.
  engine.step(1.0 / 60.0);
  EXPECT_EQ(health->GetHealth(), c.expectedHealth);
  EXPECT_EQ(health->IsAlive(), c.expectedHealth > 0.0f);
  EXPECT_EQ(health->m_isAlive, c.expectedHealth > 0.0f);
  EXPECT_EQ(takeCalls(), c.expectedCalls);
  EXPECT_EQ(health->IsImpact(), c.expectedImpact);
}

// Setting 150 on full health clamps to 100 and still tells "changed", so the calls do not depend
// on the value differing. Adding 60 to 50 gives 110, clamped to 100, which also raises the maximum
// call. Zero amounts raise nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, HealthChangeTest,
    ::testing::Values(
        ChangeCase{"SetAboveMaximumClamps", 100, false, Change::Set, 150, 100, {"changed 100", "max 100"},
                   false},
        ChangeCase{"SetBelowZeroClamps", 100, false, Change::Set, -20, 0, {"changed 0", "min 0"}, false},
        ChangeCase{"RemoveNegativeIsMagnitude", 100, false, Change::Remove, -10, 90, {"changed 90"},
                   false},
        ChangeCase{"RemovePositive", 100, false, Change::Remove, 10, 90, {"changed 90"}, false},
        ChangeCase{"RemoveZeroDoesNothing", 100, false, Change::Remove, 0, 100, {}, false},
        ChangeCase{"RemoveWhileInvincibleOnlyMarksImpact", 100, true, Change::Remove, 10, 100, {}, true},
        ChangeCase{"AddNegativeIsMagnitude", 50, false, Change::Add, -5, 55, {"changed 55"}, false},
        ChangeCase{"AddWhileInvincibleStillHeals", 50, true, Change::Add, 60, 100,
                   {"changed 100", "max 100"}, false},
        ChangeCase{"AddZeroDoesNothing", 50, false, Change::Add, 0, 50, {}, false}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

struct AliveCase {
  const char* name;
  float maximum;
  float set;
  float expectedHealth;
  bool expectedAlive;
};

class HealthAliveTest : public HealthTest, public ::testing::WithParamInterface<AliveCase> {};

// The maximum is set first because SetHealth() clamps against it: with a maximum of 0, setting 50
// leaves 0.
TEST_P(HealthAliveTest, AliveWhileAnyHealthIsLeft) {
  const AliveCase& c = GetParam();
  health->SetMaxHealth(c.maximum);
  health->SetHealth(c.set);
  engine.step(1.0 / 60.0);
  EXPECT_EQ(health->GetHealth(), c.expectedHealth);
  EXPECT_EQ(health->IsAlive(), c.expectedAlive);
  EXPECT_EQ(health->m_isAlive, c.expectedAlive);  // what the state dump shows
}

// Half a point must count as alive, which a check on a whole-number value would miss. With a
// maximum of -10 the result is 0, not -10, so the lower bound wins.
INSTANTIATE_TEST_SUITE_P(Table, HealthAliveTest,
                         ::testing::Values(AliveCase{"HalfAPointLeft", 100, 0.5f, 0.5f, true},
                                           AliveCase{"NoMaximumHoldsNothing", 0, 50, 0, false},
                                           AliveCase{"ANegativeMaximumHoldsNothing", -10, 5, 0, false}),
                         [](const ::testing::TestParamInfo<AliveCase>& info) { return std::string(info.param.name); });

// The minimum call comes once during the ten removals, after the last "changed 0". An eleventh
// removal clamps -10 back to 0 and raises both calls again, so subscribers must cope with repeats.
TEST_F(HealthTest, TenRemovalsReachZeroOnceThenKeepTellingZero) {
  takeCalls();
  for (int i = 1; i <= 10; ++i) {
    health->RemoveHealth(10);
    engine.step(1.0 / 60.0);
    EXPECT_EQ(health->GetHealth(), 100.0f - 10.0f * static_cast<float>(i));
  }
  std::vector<std::string> expected;
  for (int left = 90; left >= 0; left -= 10) expected.push_back("changed " + std::to_string(left));
  expected.push_back("min 0");
  EXPECT_EQ(takeCalls(), expected);
  EXPECT_FALSE(health->m_isAlive);

  health->RemoveHealth(10);
  EXPECT_EQ(health->GetHealth(), 0.0f);
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"changed 0", "min 0"}));
}

TEST_F(HealthTest, LaterChecksReadTheHealthAgainAfterEachCallback) {
  // A change callback that knocks the health down to 0 turns a top-up into a min call.
  health->OnValueChanged += [this](float) { health->m_currentHealth = 0.0f; };
  health->SetHealth(40);
  takeCalls();
  // The stored 100 is told first, then the callback writes 0. The minimum check sees that 0, and
  // the maximum check no longer finds a full value, so "max" is absent.
  health->SetHealth(100);
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"changed 100", "min 0"}));
  EXPECT_TRUE(health->m_isAlive);  // worked out before the callbacks ran
}

// Lowering the maximum to 50 leaves the health at 100 until the next change: 100 - 1 = 99 is
// clamped to 50, which counts as reaching the maximum.
TEST_F(HealthTest, MaximumChangesLeaveTheHealthAndResetRefills) {
  health->SetMaxHealth(50);
  EXPECT_EQ(health->GetHealth(), 100.0f);  // not clamped again
  EXPECT_EQ(health->GetMaxHealth(), 50.0f);
  takeCalls();
  health->RemoveHealth(1);  // the next change clamps to the new maximum
  EXPECT_EQ(health->GetHealth(), 50.0f);
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"changed 50", "max 50"}));

  health->SetHealth(10);
  health->SetImpact(true);
  takeCalls();
  // A reset refills to the current maximum of 50, not to the initial 100, and raises the usual
  // calls.
  health->OnResetState();
  EXPECT_EQ(health->GetHealth(), 50.0f);
  EXPECT_TRUE(health->IsImpact());  // only SetImpact clears it
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"changed 50", "max 50"}));
}

}  // namespace
