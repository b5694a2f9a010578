// How the autopilot reads the screen and works the controller.
#include "app/autopilot.h"

#include <algorithm>
#include <cmath>

#include "console/host/jvm_references.h"
#include "console/ndk/kivo_ndk_feed.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "game/air_controller.h"
#include "game/enemy.h"
#include "game/level_manager.h"
#include "game/missile_mover.h"
#include "scenes/build_list.h"

namespace app {

namespace {

constexpr int ButtonP = 96;
constexpr int AxisLeftX = 0, AxisLeftY = 1;
// A person takes a moment before reacting to a new screen.
constexpr double ReactionTime = 1.0;
constexpr double ShotInterval = 0.25;
// Stick per unit of viewport error; kept below full deflection, which arms a flick.
constexpr float SteeringGain = 6.0f;
constexpr float MaxSteering = 0.9f;
// An enemy missile closer than this is rolled away from.
constexpr float DangerDistance = 40.0f;

int labelNumber(const engine::Handle<engine::TextLabel>& label) {
  return label ? std::atoi(label->text.c_str()) : 0;
}

bool shown(const engine::Handle<engine::TextLabel>& label) {
  return label && label->sceneObject().activeInHierarchy();
}

}  // namespace

Autopilot::Autopilot(int missions) : missionsToFly_(missions) { kivo_ndk_attach_device(Device); }

void Autopilot::pressP() {
  kivo_ndk_key_down(Device, ButtonP);
  releaseP_ = true;
}

void Autopilot::setStick(glm::vec2 stick) {
  if (stick == stick_) return;
  stick_ = stick;
  kivo_ndk_set_axis(Device, AxisLeftX, stick.x);
  kivo_ndk_set_axis(Device, AxisLeftY, stick.y);
}

void Autopilot::beforeFrame(engine::Engine& engine) {
  if (releaseP_) {
    kivo_ndk_key_up(Device, ButtonP);
    releaseP_ = false;
  }
  if (finished_) return;
  const double now = engine.clock().time();
  const int scene = engine.activeSceneIndex();
  switch (phase_) {
    case Phase::WaitingForTitle:
      // A run that starts in the game scene flies that mission first.
      if (scene == GAME_SCENE_INDEX) {
        phase_ = Phase::Flying;
        phaseStart_ = now;
      } else if (scene == TITLE_SCENE_INDEX) {
        if (static_cast<int>(results_.size()) >= missionsToFly_) {
          finished_ = true;
          setStick({0.0f, 0.0f});
          return;
        }
        phase_ = Phase::OnTitle;
        phaseStart_ = now;
      }
      break;
    case Phase::OnTitle:
      if (scene == GAME_SCENE_INDEX) {
        phase_ = Phase::Flying;
        phaseStart_ = now;
      } else if (now - phaseStart_ >= ReactionTime && !releaseP_) {
        pressP();
        phaseStart_ = now;  // press again later if the first press was missed
      }
      break;
    case Phase::Flying:
      fly(engine);
      break;
    case Phase::Outro:
      // Missiles still in the air score during the outro: the result is what
      // the labels show when the mission is left.
      if (scene == GAME_SCENE_INDEX) {
        if (const LevelManager* level = engine.findFirst<LevelManager>()) {
          results_.back().score = labelNumber(level->m_scoreNum);
          results_.back().hits = labelNumber(level->m_hitNum);
        }
      }
      if (scene == TITLE_SCENE_INDEX) {
        phase_ = Phase::WaitingForTitle;
        beforeFrame(engine);
      }
      break;
  }
}

bool Autopilot::incomingMissile(engine::Engine& engine) const {
  const AirController* aircraft = engine.findFirst<AirController>();
  if (aircraft == nullptr) return false;
  const glm::vec3 position = aircraft->transform().position();
  for (MissileMover* missile : engine.findAll<MissileMover>()) {
    if (missile->m_enemy || !missile->m_thisRenderer || !missile->m_thisRenderer->enabled()) continue;
    if (glm::length(missile->transform().position() - position) < DangerDistance) return true;
  }
  return false;
}

void Autopilot::fly(engine::Engine& engine) {
  const double now = engine.clock().time();
  LevelManager* level = engine.findFirst<LevelManager>();
  if (level == nullptr) return;
  if (shown(level->m_missionEnd)) {
    results_.push_back({labelNumber(level->m_scoreNum), labelNumber(level->m_hitNum), now - phaseStart_});
    engine::Log::info("Autopilot: mission {0} ended after {1} s", results_.size(), results_.back().duration);
    // For soaks: the bridge's JNI references must stay flat from mission to mission.
    if (console::host::JvmReferenceCounts references; console::host::countJvmReferences(references)) {
      engine::Log::info("JVM references after mission {0}: {1} global, {2} local", results_.size(),
                        references.globals, references.locals);
    }
    setStick({0.0f, 0.0f});
    pressP();
    phase_ = Phase::Outro;
    return;
  }
  // A flick from full right to full left within two frames starts a roll.
  if (flickFrame_ < 0 && incomingMissile(engine)) flickFrame_ = 0;
  if (flickFrame_ >= 0) {
    setStick({flickFrame_ == 0 ? 1.0f : -1.0f, 0.0f});
    if (++flickFrame_ > 2) flickFrame_ = -1;
    return;
  }
  const engine::Camera* camera = engine::Camera::main();
  const AirController* aircraft = engine.findFirst<AirController>();
  if (camera == nullptr || aircraft == nullptr || !aircraft->m_crosshair) {
    setStick({0.0f, 0.0f});
    return;
  }
  const glm::vec3 cross = camera->worldToViewportPoint(aircraft->m_crosshair->transform().position());
  // Chase the nearest unlocked enemy on screen; fire while one is locked.
  const Enemy* target = nullptr;
  float best = 1e9f;
  bool anyLocked = false;
  for (engine::SceneObject* object : engine.findWithTag("Enemy")) {
    const Enemy* enemy = object->getComponent<Enemy>();
    if (enemy == nullptr) continue;
    const bool marked = enemy->m_activeCrosshair && enemy->m_activeCrosshair->activeInHierarchy();
    if (marked) {
      anyLocked = true;
      continue;
    }
    const glm::vec3 seen = camera->worldToViewportPoint(object->transform().position());
    if (seen.z <= camera->nearClipPlane || seen.x < 0 || seen.x > 1 || seen.y < 0 || seen.y > 1) continue;
    const float distance = glm::length(glm::vec2(seen) - glm::vec2(cross));
    if (distance < best) {
      best = distance;
      target = enemy;
    }
  }
  if (anyLocked && now - lastShot_ >= ShotInterval && !releaseP_) {
    pressP();
    lastShot_ = now;
  }
  if (target == nullptr) {
    setStick({0.0f, 0.0f});
    return;
  }
  const glm::vec3 seen = camera->worldToViewportPoint(target->transform().position());
  const glm::vec2 error = glm::vec2(seen) - glm::vec2(cross);
  // Stick y points down on the controller, up on the screen is -y.
  setStick({std::clamp(error.x * SteeringGain, -MaxSteering, MaxSteering),
            std::clamp(-error.y * SteeringGain, -MaxSteering, MaxSteering)});
}

}  // namespace app
