// The game scene's feedback through real frames: far enemies and explosions
// drawn large enough to read, the health bar, the flash and shake of a hit,
// the points of a hit rising over the crosshair, the warning of an enemy
// missile closing in, the launch of the aircraft's missiles, a lock's sound
// and the mission's start sound.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/camera.h"
#include "game/air_controller.h"
#include "game/basic_health.h"
#include "game/camera_follow_target.h"
#include "game/combat_sounds.h"
#include "game/enemy.h"
#include "game/enemy_group.h"
#include "game/enemy_spawn_manager.h"
#include "game/explosion.h"
#include "game/game_manager.h"
#include "game/health_bar.h"
#include "game/hit_feedback.h"
#include "game/level_manager.h"
#include "game/explosion_manager.h"
#include "game/minimum_screen_size.h"
#include "game/missile_manager.h"
#include "game/missile_mover.h"
#include "game/missile_warning.h"
#include "game/score_popup.h"
#include "tests/game/game_fixture.h"

namespace {

// The height in pixels the main camera shows a sphere of this world height at
// the object's position and scale, measured by projecting its top and bottom.
float shownPixels(const engine::SceneObject& object, float worldHeight) {
  // The camera is used without a null check, so a scene with a main camera must be loaded before
  // this is called.
  const engine::Camera* camera = engine::Camera::main();
  const glm::vec3 centre = object.transform().position();
  // The offset follows the camera's up axis, so the object's own rotation does not affect the
  // result. A height of 12 at scale 2 puts the two points 12 units above and below the centre.
  const glm::vec3 up = camera->transform().up() * (0.5f * worldHeight * object.transform().localScale().y);
  return std::abs(camera->worldToScreenPoint(centre + up).y - camera->worldToScreenPoint(centre - up).y);
}

// Each test gets a freshly loaded game scene. The two pointers are borrowed from it and must not
// be used after another scene is loaded.
class FeedbackTest : public GameFixture {
 protected:
  // One frame has already run when a test body starts, so the times the tests step are counted
  // from there.
  FeedbackTest() {
    loadScene(GAME_SCENE_INDEX);
    step();
    level = GameManager::Instance()->m_levelManager.get();
    pilot = level->m_player.get();
  }
  // An enemy of the first group that has one free, 300 ahead and flying at the aircraft.
  Enemy* launchEnemyAhead() const {
    // Groups are tried in the order of the map. An empty group pointer, a group that returns no
    // transform and an object without an Enemy all lead on to the next one. Null comes back when
    // none is left, so callers assert the result.
    for (const auto& [type, group] : level->m_enemySpawnManager->m_enemyGroups) {
      engine::Transform* launched = group ? group->SpawnNextEnemy({0.0f, 0.0f, 300.0f}, {0.0f, 0.0f, -1.0f}) : nullptr;
      if (Enemy* enemy = launched != nullptr ? launched->sceneObject().getComponent<Enemy>() : nullptr) return enemy;
    }
    return nullptr;
  }

  LevelManager* level = nullptr;
  AirController* pilot = nullptr;
};

TEST_F(FeedbackTest, EnemiesInViewAreLargeEnoughToRead) {
  int enemiesSeen = 0;
  std::set<const Enemy*> activeBefore;
  for (int frame = 0; frame < 64 * 40; ++frame) {
    step();
    // From an enemy's second frame on: the frame it is launched in, it has
    // had no late step yet.
    std::set<const Enemy*> active;
    for (Enemy* enemy : engine.findAll<Enemy>()) active.insert(enemy);
    // After the swap active holds the enemies of the frame before and activeBefore those of this
    // one. It has to come before the continue below, or the older set would date from the last
    // sampled frame, 32 frames back, and not from the previous one.
    std::swap(active, activeBefore);
    // Of the 2560 frames 80 are measured, two a second, while the sets above are kept up in each
    // frame.
    if (frame % 32 != 0) continue;
    for (Enemy* enemy : engine.findAll<Enemy>()) {
      if (active.count(enemy) == 0) continue;
      const glm::vec3 view = engine::Camera::main()->worldToViewportPoint(enemy->transform().position());
      // Enemies behind the camera or outside the view are left out: the rule is about what the
      // player can see, and a projection from behind gives no useful height.
      if (view.z <= 0.0f || view.x < 0.0f || view.x > 1.0f || view.y < 0.0f || view.y > 1.0f) continue;
      ++enemiesSeen;
      EXPECT_GE(shownPixels(enemy->sceneObject(), 12.0f), 10.0f) << enemy->sceneObject().name() << " at " << view.z;
    }
  }
  // Without this the test would pass when no enemy ever came into view.
  EXPECT_GT(enemiesSeen, 10);
}

TEST_F(FeedbackTest, ExplosionsOutWhereHitsHappenAreAtLeast48PixelsHigh) {
  const engine::Transform& eye = engine::Camera::main()->transform();
  for (float depth : {300.0f, 800.0f, 1400.0f, 2000.0f}) {
    SCOPED_TRACE(depth);
    // Placed on the camera's own axis, so the blast is in the middle of the view and only its
    // depth differs between the rounds.
    engine::Transform* blast = level->m_explosionManager->SpawnNextTransform(eye.position() + eye.forward() * depth, 0.0f);
    ASSERT_NE(blast, nullptr);
    // The height is measured after a frame, once the components have had the chance to set the
    // scale for this depth.
    step();
    EXPECT_GE(shownPixels(blast->sceneObject(), 14.0f), 48.0f);
  }
}

TEST_F(FeedbackTest, AHitFlashesShakesSoundsAndShortensTheHealthBar) {
  stepSeconds(3.5);
  const HealthBar* bar = find<HealthBar>();
  const HitFeedback* hit = find<HitFeedback>();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(hit, nullptr);
  // Taken at full health, as the widths below are shares of it.
  const float fullWidth = bar->m_fill->rect.size.x;
  // A copy, not a reference: the camera's position is about to be shaken and has to be compared
  // with where it was.
  const glm::vec3 calm = hit->m_camera->transform().position();
  pilot->m_health->RemoveHealth(30.0f);
  step();
  // 30 of 100 lost leaves 0.7 of the width. The further loss of 50 below leaves 20, so 0.2.
  EXPECT_FLOAT_EQ(bar->m_fill->rect.size.x, fullWidth * 0.7f);
  EXPECT_GT(hit->m_flash->color.a, 0.3f);
  EXPECT_EQ(hit->m_hitSound->timesPlayed(), 1);
  EXPECT_GT(glm::distance(hit->m_camera->transform().position(), calm), 0.1f);
  stepSeconds(1.0);
  // Exactly zero, not merely faint: a second is well past the 0.4 s of the fade.
  EXPECT_EQ(hit->m_flash->color.a, 0.0f);
  pilot->m_health->RemoveHealth(50.0f);
  step();
  EXPECT_FLOAT_EQ(bar->m_fill->rect.size.x, fullWidth * 0.2f);
  EXPECT_GT(bar->m_fill->color.r, bar->m_fill->color.g) << "red when low";
}

TEST_F(FeedbackTest, TheHealthBarShortensFromTheRightAndTurnsYellowAtHalfAndRedAtAQuarter) {
  const HealthBar* bar = find<HealthBar>();
  ASSERT_NE(bar, nullptr);
  const engine::UiImage& fill = *bar->m_fill;
  const engine::SceneObject* back = engine.find("HealthBarBack");
  ASSERT_NE(back, nullptr);
  // The fill starts where its background starts, whatever the health.
  const engine::UiRect& backRect = back->getComponent<engine::UiImage>()->rect;
  const float fullWidth = backRect.size.x;
  // The offset is taken as the middle of the rectangle. At half health the fill is half as wide,
  // so its middle must move left by a quarter of the full width for this edge to stay in place.
  const float leftEdge = backRect.offset.x - fullWidth * 0.5f;
  // Offsets can be compared only when both rectangles hang on the same anchor.
  ASSERT_EQ(fill.rect.anchor, backRect.anchor);
  // Names the colour by its channels, so the exact tints may change: more green than red is green,
  // otherwise strong green makes yellow and weak green red. The order matters, as a bright green
  // also has more than 0.5 of green.
  const auto shade = [](glm::vec4 color) {
    if (color.g > color.r) return "green";
    return color.g > 0.5f ? "yellow" : "red";
  };
  const struct {
    float health;
    const char* shade;
  } rows[] = {{100, "green"}, {51, "green"}, {50, "yellow"}, {26, "yellow"}, {25, "red"}, {1, "red"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.health);
    pilot->m_health->SetHealth(row.health);
    step();
    EXPECT_FLOAT_EQ(fill.rect.size.x, fullWidth * row.health / 100.0f);
    EXPECT_NEAR(fill.rect.offset.x - fill.rect.size.x * 0.5f, leftEdge, 1e-3f);
    EXPECT_STREQ(shade(fill.color), row.shade);
  }
}

TEST_F(FeedbackTest, TheHealthBarShowsTheShareOfAnyPositiveMaximumAndNothingOfNone) {
  const HealthBar* bar = find<HealthBar>();
  ASSERT_NE(bar, nullptr);
  const float fullWidth = bar->m_fill->rect.size.x;
  const struct {
    float maximum, health, share;
  } rows[] = {{100.0f, 50.0f, 0.5f}, {1.0f, 1.0f, 1.0f}, {0.5f, 0.25f, 0.5f}, {0.0f, 0.0f, 0.0f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.maximum);
    // The maximum goes first, so that the health is set against this row's maximum and not the one
    // before.
    pilot->m_health->SetMaxHealth(row.maximum);
    pilot->m_health->SetHealth(row.health);
    step();
    EXPECT_FLOAT_EQ(bar->m_fill->rect.size.x, fullWidth * row.share);
  }
}

TEST_F(FeedbackTest, TheHitFlashIsAtMostHalfOpaqueAndFadesOutOverItsTime) {
  stepSeconds(3.5);
  const HitFeedback* hit = find<HitFeedback>();
  ASSERT_NE(hit, nullptr);
  const engine::UiImage& flash = *hit->m_flash;
  pilot->m_health->RemoveHealth(10.0f);
  std::vector<float> alphas;
  // 32 frames are half a second, so the record runs past the end of the flash.
  for (int frame = 0; frame < 32; ++frame) {
    step();
    alphas.push_back(flash.color.a);
  }
  // The screen stays readable under the flash, which is gone after 0.4 s (25.6 frames).
  EXPECT_GT(alphas.front(), 0.4f);
  EXPECT_LE(alphas.front(), 0.5f);
  // Entry 0 is the frame of the hit. Entries 1 to 24 must fall strictly and from 26 on be zero; 25
  // is left unchecked because the end, at 25.6 frames, lies so close to it.
  for (size_t frame = 1; frame < 25; ++frame) EXPECT_LT(alphas[frame], alphas[frame - 1]) << "frame " << frame;
  EXPECT_GT(alphas[24], 0.0f);
  for (size_t frame = 26; frame < alphas.size(); ++frame) EXPECT_EQ(alphas[frame], 0.0f) << "frame " << frame;
}

TEST_F(FeedbackTest, TheShakeEasesOutAcrossTheViewAndLeavesTheCameraWhereItWas) {
  stepSeconds(3.5);
  const HitFeedback* hit = find<HitFeedback>();
  ASSERT_NE(hit, nullptr);
  const engine::Transform& camera = hit->m_camera->transform();
  // Measured relative to the aircraft, so that its own movement, which the camera follows, does
  // not count as shake. It reads both positions anew at each call.
  const auto behindAircraft = [&] { return camera.position() - pilot->transform().position(); };
  const glm::vec3 calm = behindAircraft();
  step();
  ASSERT_LT(glm::distance(behindAircraft(), calm), 1e-3f) << "a still aircraft keeps its camera still";
  pilot->m_health->RemoveHealth(10.0f);
  // 1.2 units at most in each of the two axes across the view, falling to nothing over 0.35 s.
  constexpr float amount = 1.2f, shakeTime = 0.35f;
  // At 64 frames a second 0.35 s are 22.4 frames, so frames 0 to 22 are checked.
  for (int frame = 0; frame * FRAME < shakeTime; ++frame) {
    step();
    const glm::vec3 shake = behindAircraft() - calm;
    // The share of the shake still allowed, 1 in the first frame. In frame 11, after 0.172 s, it
    // is about 0.51, which limits the distance to 1.41 · 1.2 · 0.51, about 0.86. The root of two
    // covers both axes being at their limit together.
    const float left = 1.0f - static_cast<float>(frame * FRAME) / shakeTime;
    EXPECT_LE(glm::length(shake), std::sqrt(2.0f) * amount * left + 1e-3f) << "frame " << frame;
    // The view looks along z here, so a shake across it must not move the camera nearer or
    // farther.
    EXPECT_NEAR(shake.z, 0.0f, 1e-3f) << "frame " << frame;
  }
  stepSeconds(0.25);
  EXPECT_LT(glm::distance(behindAircraft(), calm), 1e-3f);
}

TEST_F(FeedbackTest, WithNothingElseMovingTheCameraTheShakeEndsWhereItBegan) {
  stepSeconds(3.5);
  const HitFeedback* hit = find<HitFeedback>();
  ASSERT_NE(hit, nullptr);
  CameraFollowTarget* follow = hit->m_camera->getComponent<CameraFollowTarget>();
  ASSERT_NE(follow, nullptr);
  // With the follower off nothing puts the camera back in its place each frame, so the shake has
  // to take back its own offset. One that only added offsets would leave the camera displaced.
  follow->setEnabled(false);
  step();
  const engine::Transform& camera = hit->m_camera->transform();
  const glm::vec3 still = camera.position();
  pilot->m_health->RemoveHealth(10.0f);
  step();
  EXPECT_GT(glm::distance(camera.position(), still), 0.1f);
  stepSeconds(0.5);
  EXPECT_LT(glm::distance(camera.position(), still), 1e-3f);
}

TEST_F(FeedbackTest, EveryLossOfHealthFlashesAndSoundsTheLastOneToo) {
  stepSeconds(3.5);
  const HitFeedback* hit = find<HitFeedback>();
  ASSERT_NE(hit, nullptr);
  const struct {
    float from, loss;
  } rows[] = {{100.0f, 30.0f}, {40.0f, 1.0f}, {0.5f, 0.5f}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.from);
    // Getting to the row's health can be a loss itself, as from 70 to 40 in the second row. The
    // flash has to run out and the sound count be read after it, so that only the loss below is
    // measured.
    pilot->m_health->SetHealth(row.from);
    stepSeconds(1.0);  // the flash of reaching it is over
    ASSERT_EQ(hit->m_flash->color.a, 0.0f);
    const int sounded = hit->m_hitSound->timesPlayed();
    pilot->m_health->RemoveHealth(row.loss);
    step();
    EXPECT_GT(hit->m_flash->color.a, 0.4f);
    EXPECT_EQ(hit->m_hitSound->timesPlayed(), sounded + 1);
  }
}

TEST_F(FeedbackTest, WithoutACrosshairToRiseFromThePointsShowAtTheScreensCentre) {
  ScorePopup* popup = find<ScorePopup>();
  ASSERT_NE(popup, nullptr);
  // Emptied before the hit, so that the popup has no crosshair when it places the label.
  popup->m_crosshair.reset();
  level->AddHit();
  step();
  const engine::TextLabel& label = *popup->m_label;
  ASSERT_TRUE(label.sceneObject().activeSelf());
  const glm::vec2 screen(engine.screen().width(), engine.screen().height());
  const glm::vec2 drawnAt = label.rect.anchor * screen + label.rect.offset;
  // The narrow tolerance leaves no room for the 40 pixels by which the label stands above a
  // crosshair, nor for a rise in the first frame.
  EXPECT_NEAR(drawnAt.x, screen.x * 0.5f, 1e-3f);
  EXPECT_NEAR(drawnAt.y, screen.y * 0.5f, 1e-3f);
}

TEST_F(FeedbackTest, EachHitShowsItsPointsForASecond) {
  const ScorePopup* popup = find<ScorePopup>();
  ASSERT_NE(popup, nullptr);
  engine::TextLabel* label = popup->m_label.get();
  EXPECT_FALSE(label->sceneObject().activeSelf());
  level->AddHit();
  step();
  EXPECT_TRUE(label->sceneObject().activeSelf());
  EXPECT_EQ(label->text, "+1500");
  const float start = label->rect.offset.y;
  stepSeconds(0.5);
  EXPECT_GT(label->rect.offset.y, start);
  // 1.1 s after the label appeared, just past the second it is shown for.
  stepSeconds(0.6);
  EXPECT_FALSE(label->sceneObject().activeSelf());
}

TEST_F(FeedbackTest, TwoHitsInAFrameShowTheirPointsRisingFromTheCrosshairAndFadingInTheLastTwoThirds) {
  const ScorePopup* popup = find<ScorePopup>();
  ASSERT_NE(popup, nullptr);
  const engine::TextLabel& label = *popup->m_label;
  // Both hits come before the next frame, so the label must add them up, 2 · 1500, and not show
  // just the last one.
  level->AddHit();
  level->AddHit();
  step();
  EXPECT_EQ(label.text, "+3000");
  // Where the label is drawn: its anchor on the screen plus its offset in pixels.
  const glm::vec2 screen(engine.screen().width(), engine.screen().height());
  const glm::vec2 drawnAt = label.rect.anchor * screen + label.rect.offset;
  // The crosshair is an object in the world, so it is projected to pixels before it can be
  // compared with the label.
  const glm::vec3 crosshair = engine::Camera::main()->worldToScreenPoint(pilot->m_crosshair->transform().position());
  EXPECT_NEAR(drawnAt.x, crosshair.x, 10.0f);
  EXPECT_NEAR(drawnAt.y, crosshair.y + 40.0f, 10.0f);  // just above it

  std::vector<float> alphas{label.color.a};
  // The limit of 200 ends the loop if the label never hides. The last entry is taken in the frame
  // that hides it, so the last visible alpha is the one before.
  while (label.sceneObject().activeSelf() && alphas.size() < 200) {
    step();
    alphas.push_back(label.color.a);
  }
  // Shown for a second at 64 frames a second: opaque for the first third, then fading to nothing.
  ASSERT_NEAR(static_cast<double>(alphas.size()), 64.0, 2.0);
  // A third of 64 frames is 21.3, so entries 0 to 20 are opaque. 21 and 22 are left unchecked
  // around the change, and the fade is compared from 23 on.
  for (size_t frame = 0; frame < 21; ++frame) EXPECT_EQ(alphas[frame], 1.0f) << "frame " << frame;
  for (size_t frame = 23; frame + 1 < alphas.size(); ++frame) {
    EXPECT_LT(alphas[frame], alphas[frame - 1]) << "frame " << frame;
  }
  EXPECT_LT(alphas[alphas.size() - 2], 0.1f);
}

TEST_F(FeedbackTest, AnEnemyMissileClosingInIsRedAndWarnedOf) {
  stepSeconds(3.5);
  const MissileWarning* warning = find<MissileWarning>();
  ASSERT_NE(warning, nullptr);
  engine::SceneObject& aircraft = pilot->sceneObject();
  const glm::vec3 home = aircraft.transform().position();
  // Launched 2000 ahead, flying at the aircraft.
  MissileMover* missile = level->m_missileManager->SpawnNextTransform(aircraft, nullptr, home + glm::vec3(0, 0, 2000),
                                                                      {0.0f, 0.0f, -1.0f});
  ASSERT_NE(missile, nullptr);
  step();
  // At about 2000 units the missile is still too far off to be warned of, though it must have its
  // colour from the first frame.
  EXPECT_FALSE(warning->m_isWarning);
  EXPECT_EQ(missile->sceneObject().getComponent<engine::MeshRenderer>()->material().color(),
            warning->m_enemyMissileColor);
  bool warned = false, beeped = false;
  // The loop ends in the first frame with a warning, and the beep is read in that same frame, so
  // it has to start together with the warning. Eight seconds is the longest wait.
  for (int frame = 0; frame < 64 * 8 && !warned; ++frame) {
    step();
    warned = warning->m_isWarning;
    beeped = warning->m_beep->isPlaying();
  }
  EXPECT_TRUE(warned);
  EXPECT_TRUE(beeped);
  stepSeconds(3.0);  // it has hit or passed
  EXPECT_FALSE(warning->m_isWarning);
  EXPECT_FALSE(warning->m_beep->isPlaying());
}

TEST_F(FeedbackTest, TheWarningBlinksOnlyWhileAnEnemyMissileIsNearAndBeepsOnce) {
  stepSeconds(3.5);
  const MissileWarning* warning = find<MissileWarning>();
  ASSERT_NE(warning, nullptr);
  const engine::SceneObject& label = warning->m_label->sceneObject();
  const int beepsBefore = warning->m_beep->timesPlayed();
  engine::SceneObject& aircraft = pilot->sceneObject();
  const glm::vec3 home = aircraft.transform().position();
  level->m_missileManager->SpawnNextTransform(aircraft, nullptr, home + glm::vec3(0, 0, 2000), {0.0f, 0.0f, -1.0f});
  int warned = 0, shown = 0, switches = 0;
  bool wasShown = false;
  for (int frame = 0; frame < 64 * 8; ++frame) {
    step();
    // While there is no warning the label has to be hidden, before as well as after it. Only a
    // warning that has already begun ends the loop here; until then the missile is still on its
    // way.
    if (!warning->m_isWarning) {
      EXPECT_FALSE(label.activeSelf()) << "frame " << frame;
      if (warned > 0) break;  // it has hit or passed
      continue;
    }
    ++warned;
    shown += label.activeSelf() ? 1 : 0;
    // Counts each change between shown and hidden, including the first appearance, since wasShown
    // starts as false.
    switches += label.activeSelf() != wasShown ? 1 : 0;
    wasShown = label.activeSelf();
  }
  // On for 0.18 s of every 0.3 s.
  ASSERT_GT(warned, 40);
  EXPECT_NEAR(static_cast<double>(shown) / warned, 0.6, 0.1);
  EXPECT_GE(switches, 4);
  EXPECT_EQ(warning->m_beep->timesPlayed(), beepsBefore + 1);
}

TEST_F(FeedbackTest, TheAircraftsOwnMissileIsNeitherRedNorWarnedOf) {
  stepSeconds(3.5);
  const MissileWarning* warning = find<MissileWarning>();
  ASSERT_NE(warning, nullptr);
  Enemy* enemy = launchEnemyAhead();
  ASSERT_NE(enemy, nullptr);
  // It starts at the aircraft's own position, as near as a missile can be, so the target and not
  // the distance has to keep the warning off.
  MissileMover* missile = level->m_missileManager->SpawnNextTransform(
      enemy->sceneObject(), enemy, pilot->transform().position(), pilot->transform().forward());
  ASSERT_NE(missile, nullptr);
  engine::MeshRenderer* renderer = missile->sceneObject().getComponent<engine::MeshRenderer>();
  for (int frame = 0; frame < 8; ++frame) {
    step();
    EXPECT_FALSE(warning->m_isWarning) << "frame " << frame;
    EXPECT_EQ(renderer->material().color(), warning->m_playerMissileColor) << "frame " << frame;
  }
}

TEST_F(FeedbackTest, AMissileLeavingTheAircraftSoundsItsLaunchAndOneFlyingAtItDoesNot) {
  stepSeconds(3.5);
  const CombatSounds* sounds = find<CombatSounds>();
  ASSERT_NE(sounds, nullptr);
  Enemy* enemy = launchEnemyAhead();
  ASSERT_NE(enemy, nullptr);
  engine::SceneObject& aircraft = pilot->sceneObject();
  const glm::vec3 home = aircraft.transform().position();
  // Sounds are counted from here, since the count may already have risen during the first seconds.
  const int before = sounds->m_launch->timesPlayed();
  level->m_missileManager->SpawnNextTransform(aircraft, nullptr, home + glm::vec3(0, 0, 2000), {0.0f, 0.0f, -1.0f});
  step();
  EXPECT_EQ(sounds->m_launch->timesPlayed(), before);
  // The target is now the enemy, which makes this a missile of the aircraft's. Exactly one more
  // launch must sound, in the next frame.
  level->m_missileManager->SpawnNextTransform(enemy->sceneObject(), enemy, home, pilot->transform().forward());
  step();
  EXPECT_EQ(sounds->m_launch->timesPlayed(), before + 1);
  step();  // still one missile of the aircraft's in flight: no second launch
  EXPECT_EQ(sounds->m_launch->timesPlayed(), before + 1);
}

TEST_F(FeedbackTest, ALockSoundsOnceWhenItIsMadeAndNothingSoundsBeforeIt) {
  const CombatSounds* sounds = find<CombatSounds>();
  ASSERT_NE(sounds, nullptr);
  // The aircraft knows every enemy of the scene from its start; none is locked, nothing fired.
  for (int frame = 0; frame < 64 * 20 && GameManager::Instance()->m_gameState != GS_GAMEPLAY; ++frame) step();
  ASSERT_EQ(GameManager::Instance()->m_gameState, GS_GAMEPLAY);
  // The list must not be empty, or the silence checked next would prove nothing about enemies that
  // are known but not locked.
  EXPECT_FALSE(pilot->m_enemies.empty());
  EXPECT_EQ(sounds->m_lock->timesPlayed(), 0);
  EXPECT_EQ(sounds->m_launch->timesPlayed(), 0);
  Enemy* enemy = launchEnemyAhead();
  ASSERT_NE(enemy, nullptr);
  // The loop stops in the frame the enemy becomes crosshaired, so the count below also shows that
  // the sound comes in that very frame.
  for (int frame = 0; frame < 64 * 10 && !enemy->m_isCrosshaired; ++frame) step();
  ASSERT_TRUE(enemy->m_isCrosshaired);
  EXPECT_EQ(sounds->m_lock->timesPlayed(), 1);
  step(8);  // still the one lock
  EXPECT_EQ(sounds->m_lock->timesPlayed(), 1);
}

TEST_F(FeedbackTest, TheMissionStartSoundsWithTheIntro) {
  const CombatSounds* sounds = find<CombatSounds>();
  ASSERT_NE(sounds, nullptr);
  // The two steps enclose the start of the intro: silent at 2.4 s, sounded once by 2.6 s. A change
  // to the delay before the intro has to be followed here.
  stepSeconds(2.4);
  EXPECT_EQ(sounds->m_missionStart->timesPlayed(), 0);
  stepSeconds(0.2);
  EXPECT_EQ(GameManager::Instance()->m_gameState, GS_INTRO);
  EXPECT_EQ(sounds->m_missionStart->timesPlayed(), 1);
}

}  // namespace
