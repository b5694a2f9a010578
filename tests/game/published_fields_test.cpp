// What the game's scenes publish of each component (the state dump and the
// inspector read it): every field of every game component, run through real
// frames of the preload, title and game scenes.
#include <map>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/recording_state_writer.h"
#include "tests/game/game_fixture.h"

namespace {

using Fields = std::set<std::string>;

// Besides these, every component publishes "enabled".
const std::map<std::string, Fields>& expectedFields() {
  // Keyed by the component's typeName(). The table is built on the first call and shared from then
  // on, so an iterator from one call can be compared with end() from another, as the test does. A
  // field added to a component's publishState, renamed or dropped there has to change here too.
  static const std::map<std::string, Fields> expected = {
      {"AirController",
       {"m_moveDir", "m_projectedPos", "m_zDist", "m_yHeight", "m_minFwdSpeed", "m_maxFwdSpeed", "m_currentFwdSpeed",
        "m_lateralSpeed", "m_currentLateralSpeed", "m_localAgility", "m_maxRotX", "m_maxRotY", "m_smoothRotation",
        "m_leanFactor", "m_snapWaitTime", "m_snapWaitTimer", "m_snapSpeed", "m_evadeSpeed", "m_evadeTriggerThreshold",
        "m_evadeTriggerThresholdTimer", "m_possibleEvadeLeft", "m_isEvadingLeft", "m_possibleEvadeRight",
        "m_isEvadingRight", "m_evadeRotationAmount", "m_maxOriginOffsetX", "m_maxOriginOffsetY", "m_outOfBoundsX",
        "m_outOfBoundsY", "m_enemies", "m_targetedEnemies", "targetEnemyIndex"}},
      {"BasicHealth",
       {"m_currentHealth", "m_isAlive", "m_maxHealth", "m_isInvincible", "m_isImpact", "OnReachedMinValue",
        "OnReachedMaxValue", "OnValueChanged"}},
      {"CameraFollowTarget",
       {"target", "offset", "limitsV", "limitsH", "smoothTime", "m_lookAtHeightOffset", "m_currentHeightOffset"}},
      {"ClusterEmitter",
       {"Clusters", "_clusters", "_clustersOut", "MaxClusters", "ClusterAcceleration", "SpawnRate", "LifeTime", "Size",
        "Shape"}},
      {"CrosshairManager", {"m_crossTrace", "m_crossLock", "m_crossRenderers", "m_currentIndex", "m_count"}},
      {"Enemy",
       {"m_activeCrosshair", "m_targetedEnemies", "m_engineFlyby", "m_isActive", "m_isCrosshaired",
        "m_isMissileTracing"}},
      {"EnemyGroup", {"m_enemyType", "m_path", "m_currentIndex", "m_enemyCount", "m_currentPath"}},
      {"EnemyMover", {"speed", "m_endOfPathInstruction", "m_pathCreator", "m_distanceTravelled", "m_isStopped"}},
      {"EnemySpawnManager",
       {"m_loopWaves", "m_numLoops", "m_enemySpawnWave", "m_enemyGroups", "m_spawnTimer", "m_currentSpawnIndex"}},
      {"EnvironmentManager",
       {"m_groundContainer", "m_groundPatchesL1", "m_groundPatchesL2", "m_groundPatchSize", "m_halfSize",
        "m_currentCenterID", "m_currentPatchID", "m_sunToCamOffset", "m_sunContainer"}},
      {"Explosion", {"m_velocity", "m_inactiveTime", "m_explosionAudio"}},
      {"ExplosionManager", {"m_currentIndex", "m_count"}},
      {"GameManager", {"m_screenResolution", "m_inputManager", "m_gameState", "m_levelManager"}},
      {"HealthBar", {"m_fullWidth"}},
      {"HighScoreBoard", {"m_loaded", "m_bestScore", "m_bestDate"}},
      {"HitFeedback", {"m_flashTime", "m_shakeTime", "m_shakeAmount", "m_timeSinceHit"}},
      {"InputManager",
       {"continuousScan", "deadzoneType", "deadzone", "triggerTreshold", "x_Axis_DPad", "y_Axis_DPad"}},
      {"LevelManager",
       {"m_numMaxLoopedSpawnWaves", "m_currentStage", "m_currentHits", "m_currentScore", "m_accumScore",
        "m_finalScore", "m_blinkCount", "m_blinker"}},
      {"MinimumScreenSize", {"m_worldSize", "m_minPixels", "m_currentScale"}},
      {"MissileManager", {"m_currentIndex", "m_count"}},
      {"MissileMover", {"m_delayedInactiveTime", "m_moveSpeed", "m_lerpLag", "m_target", "m_enemy", "flying"}},
      {"MissileWarning", {"m_warningDistance", "m_isWarning"}},
      {"NewRecord", {"m_soundDelay", "m_checked", "m_isNewRecord", "m_previousBest", "m_recordedScore"}},
      {"PauseMenu", {"m_isPaused", "m_pausedByConsole", "m_selected", "m_stateBeforePause"}},
      {"ScorePopup", {"m_showTime", "m_riseSpeed"}},
  };
  return expected;
}

class PublishedFieldsTest : public GameFixture {
 protected:
  // The field names each component type published in the current scene.
  std::map<std::string, Fields> published() const {
    // Components of one type are merged into one set, so the result speaks for the type and not
    // for a single object: two enemies that publish the same six fields and "enabled" give one
    // entry of seven names.
    std::map<std::string, Fields> found;
    for (engine::SceneObject* object : engine.allObjects()) {
      for (const auto& component : object->components()) {
        // A writer for each component starts out empty, so names recorded for one type can't slip
        // into the set of the next.
        engine_test::RecordingStateWriter writer;
        component->publishState(writer);
        // Indexing makes the entry even if the component publishes nothing, so a listed type
        // without fields is compared as an empty set and fails, instead of dropping out of the
        // check.
        Fields& names = found[component->typeName()];
        for (const auto& [name, entry] : writer.fields) names.insert(name);
      }
    }
    return found;
  }
};

TEST_F(PublishedFieldsTest, EveryGameComponentPublishesEachOfItsFields) {
  std::set<std::string> seen;
  for (const int scene : {PRELOAD_SCENE_INDEX, TITLE_SCENE_INDEX, GAME_SCENE_INDEX}) {
    loadScene(scene);
    // published() sees just the scene loaded at that moment, so it is called inside the loop,
    // after each load and one frame.
    step();
    for (const auto& [type, names] : published()) {
      const auto expected = expectedFields().find(type);
      // A type without an entry is passed over, be it an engine component or a game component that
      // nobody has listed; a new game component is checked only once it has its entry.
      if (expected == expectedFields().end()) continue;
      Fields withEnabled = expected->second;
      withEnabled.insert("enabled");
      // Comparing whole sets fails both ways, for a listed field that isn't published and for a
      // published one that isn't listed. For HealthBar the names must be exactly "enabled" and
      // "m_fullWidth".
      EXPECT_EQ(names, withEnabled) << type << " in scene " << scene;
      seen.insert(type);
    }
  }
  // A mistyped or renamed type would otherwise go unnoticed, since the loop above never reaches
  // its entry. Each type has to turn up in at least one of the three scenes, not in all of them.
  for (const auto& [type, names] : expectedFields()) EXPECT_TRUE(seen.count(type)) << type << " is in no game scene";
}

}  // namespace
