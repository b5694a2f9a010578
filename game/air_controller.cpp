// The player's aircraft: movement with flick rolls, snap-back and the camera
// window; locking enemies under the crosshair; firing at the locked ones.
#include "game/air_controller.h"

#include <glm/geometric.hpp>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/maths.h"
#include "engine/state_writer.h"
#include "game/basic_health.h"
#include "game/crosshair_manager.h"
#include "game/game_manager.h"
#include "game/input_manager.h"
#include "game/level_manager.h"
#include "game/missile_manager.h"

namespace {

// A stick off centre by more than 0.24 counts as deflected (squared length).
constexpr float DeflectedStickSqr = 0.0576f;
// A roll of twelve full turns, counted in degrees at 60 frames per second.
constexpr float RollAmount = 4320.0f;
// Squared viewport distance within which the crosshair locks an enemy.
constexpr float LockDistanceSqr = 0.0005f;

// Walks depth first, a parent before its children. A match does not end the descent, so tagged
// objects nested under tagged ones are found as well.
void collectTagged(engine::SceneObject& object, std::string_view tag,
                   std::vector<engine::Handle<engine::SceneObject>>& found) {
  if (object.compareTag(tag)) found.emplace_back(&object);
  for (engine::SceneObject* child : object.children()) collectTagged(*child, tag, found);
}

}  // namespace

std::vector<engine::Handle<engine::SceneObject>> AirController::FindObjectsWithTag(std::string_view tag) {
  std::vector<engine::Handle<engine::SceneObject>> found;
  for (engine::SceneObject* root : engine::Engine::current().rootObjects()) collectTagged(*root, tag, found);
  return found;
}

// The search includes the parent itself when it carries the tag.
std::vector<engine::Handle<engine::SceneObject>> AirController::FindObjectsWithTag(std::string_view tag,
                                                                                  engine::SceneObject& parent) {
  std::vector<engine::Handle<engine::SceneObject>> found;
  collectTagged(parent, tag, found);
  return found;
}

void AirController::onStart() {
  m_gameManager = GameManager::Instance();
  m_inputManager = InputManager::Singleton();
  engine::Engine::current().screen().setVSyncCount(0);
  m_transform = &sceneObject();
  m_enemies.clear();
  // One list shared by pointer: each lock hands it to the crosshair manager, and UpdateAttack
  // picks its targets from it. Replacing the pointer later would part the two.
  m_targetedEnemies = std::make_shared<EnemyList>();
  // The scene is searched once, here, so UpdateMovement and UpdateCrosshair never pay for the
  // walk. Tagged objects without an Enemy component are left out of m_enemies.
  m_internalEnemies = FindObjectsWithTag("Enemy");
  for (const auto& object : m_internalEnemies) {
    if (Enemy* enemy = object->getComponent<Enemy>()) m_enemies.emplace_back(enemy);
  }
}

// Movement runs in every game state, so the aircraft can settle back once play stops; locking and
// firing need gameplay.
void AirController::onUpdate() {
  UpdateMovement();
  if (inGameplay()) {
    UpdateCrosshair();
    UpdateAttack();
  }
}

bool AirController::inGameplay() const {
  const GameManager* gameManager = m_gameManager.get();
  return gameManager != nullptr && gameManager->m_gameState == GS_GAMEPLAY;
}

// Null when either the game manager or its level is absent, so callers must test the result.
LevelManager* AirController::levelManager() const {
  const GameManager* gameManager = m_gameManager.get();
  return gameManager != nullptr ? gameManager->m_levelManager.get() : nullptr;
}

// Turns the stick of player 1 into m_moveDir and into flick rolls. A missing input manager reads
// as a centred stick.
void AirController::readStick(float dt) {
  const InputManager* input = m_inputManager.get();
  const float x = input != nullptr ? input->Get_x_Axis_LeftStick(1) : 0.0f;
  const float y = input != nullptr ? input->Get_y_Axis_LeftStick(1) : 0.0f;
  // The stick's y is negated here, so a positive reading moves the aircraft down.
  m_moveDir = {x, -y, 0.0f};

  if (m_possibleEvadeLeft || m_possibleEvadeRight) {
    m_evadeTriggerThresholdTimer += dt;
  } else {
    m_evadeTriggerThresholdTimer = 0.0f;
  }
  // A flick is armed at one full side and triggered at the other within the threshold.
  if (x >= 1.0f && !rolling() && !m_possibleEvadeRight) {
    // Full right arms a roll to the left, and full left one to the right. While one side is armed
    // the other cannot be, so the return stroke of a flick triggers its roll instead of arming the
    // opposite one.
    m_possibleEvadeLeft = true;
  } else if (x <= -1.0f && !rolling() && !m_possibleEvadeLeft) {
    m_possibleEvadeRight = true;
  } else if (m_evadeTriggerThresholdTimer >= m_evadeTriggerThreshold) {
    m_possibleEvadeLeft = false;
    m_possibleEvadeRight = false;
    m_evadeTriggerThresholdTimer = 0.0f;
  }
  // Must follow the expiry above. A late flick finds the timer back at 0 and so in time, but its
  // armed flag was cleared in the same step and no roll starts. With a threshold of 0.3, full
  // right and then full left 0.2 seconds later does roll.
  const bool inTime = m_evadeTriggerThresholdTimer < m_evadeTriggerThreshold;
  if (x <= -1.0f && inTime && m_possibleEvadeLeft && !rolling()) {
    startRoll(m_isEvadingLeft);
  } else if (x >= 1.0f && inTime && m_possibleEvadeRight && !rolling()) {
    startRoll(m_isEvadingRight);
  }

  m_currentLateralSpeed = m_moveDir.x * m_lateralSpeed;
  // Each deflected frame restarts the wait, so snap-back begins only after the stick has rested
  // near the centre for longer than m_snapWaitTime.
  if (glm::dot(m_moveDir, m_moveDir) > DeflectedStickSqr) m_snapWaitTimer = 0.0f;
}

// The caller passes the flag of the side to roll to. Invincibility set here lasts until endRoll,
// so each way of ending a roll has to go through that method.
void AirController::startRoll(bool& side) {
  side = true;
  if (BasicHealth* health = m_health.get()) health->SetInvincible(true);
  if (engine::AudioSource* sound = m_evadeSound.get()) sound->play();
}

void AirController::endRoll(bool& possibleSide, bool& evadingSide) {
  m_evadeRotationAmount = 0.0f;
  possibleSide = false;
  evadingSide = false;
  if (BasicHealth* health = m_health.get()) health->SetInvincible(false);
}

// Picks one of three courses for the frame: a roll, a snap back to the rest position, or steering
// by the stick. The new place is built in m_projectedPos, limited by keepInWindow and only then
// given to the transform.
void AirController::UpdateMovement() {
  const float dt = static_cast<float>(engine::Engine::current().clock().deltaTime());
  engine::Transform& own = transform();
  m_snapWaitTimer += dt;
  if (inGameplay()) {
    readStick(dt);
  } else {
    m_currentLateralSpeed = 0.0f;
    // Puts the timer past its wait, so outside gameplay the snap-back starts at once. A roll
    // already under way is played out first.
    m_snapWaitTimer = m_snapWaitTime + 1.0f;
  }

  const glm::quat r0 = own.rotation();
  glm::vec3 angles = own.eulerAngles();
  if (!rolling()) {
    // The stick sets these angles outright rather than adding to them. Full right with m_maxRotY
    // 30 and m_leanFactor 1.5 gives a yaw of 30 and a bank of -45. During a roll all three come
    // from the current rotation, and only z is changed below.
    angles.y = m_moveDir.x * m_maxRotY;
    angles.x = -(m_moveDir.y * m_maxRotX);
    angles.z = -(angles.y * m_leanFactor);
  }

  glm::quat reference = r0;
  // Decided before endRoll can run below. The frame that ends a roll therefore does not count as
  // snapping and carries on through the steering path.
  const bool snapping = !rolling() && m_snapWaitTimer > m_snapWaitTime;
  if (m_isEvadingLeft) {
    if (m_evadeRotationAmount >= RollAmount) endRoll(m_possibleEvadeLeft, m_isEvadingLeft);
    angles.z += dt * m_evadeSpeed;
    // The count grows by frame, not by dt: at m_evadeSpeed 720 it gains 12 a frame, so RollAmount
    // takes 360 frames from zero.
    m_evadeRotationAmount += m_evadeSpeed / 60.0f;  // per frame, as tuned
  } else if (m_isEvadingRight) {
    if (m_evadeRotationAmount >= RollAmount) endRoll(m_possibleEvadeRight, m_isEvadingRight);
    angles.z -= dt * m_evadeSpeed;
    m_evadeRotationAmount += m_evadeSpeed / 60.0f;
  } else if (snapping) {
    // Each frame covers a share of what is left, so rotation and position ease out as they near
    // rest.
    own.setRotation(engine::lerp(r0, engine::QuaternionIdentity, dt * m_smoothRotation));
    m_projectedPos = engine::lerp(own.position(), glm::vec3(0.0f, m_yHeight, m_zDist), dt * m_snapSpeed);
  }

  if (!snapping) {
    const glm::quat target = engine::quaternionFromEuler(angles);
    reference = target;
    // These flags are from the last keepInWindow call. At an edge the turn toward the stick's
    // target is left out, since levelPitch does the turning there.
    if (!m_outOfBoundsX && !m_outOfBoundsY) {
      own.setRotation(engine::lerp(own.rotation(), target, dt * m_smoothRotation));
    } else if (rolling()) {
      // A roll skips keepInWindow, so the edge flags cannot change while it lasts. Without this
      // branch a roll begun at an edge would not turn the aircraft at all.
      own.setRotation(engine::lerp(own.rotation(), target, m_smoothRotation / 60.0f));
    }
    // While it rolls the aircraft holds its place and the window is not checked.
    if (rolling()) return;
    m_projectedPos = own.position() + m_moveDir * m_localAgility * dt;
  }

  keepInWindow(dt, reference);
  // Movement stays in the plane of the window: this discards the z that snap-back interpolated
  // toward m_zDist.
  m_projectedPos.z = own.position().z;
  own.setPosition(m_projectedPos);
}

// Limits m_projectedPos to a box around the camera's x and y and sets the two edge flags for the
// next frame. The reference is taken by value because levelPitch rewrites it. Without a camera,
// neither the position nor the flags change.
void AirController::keepInWindow(float dt, glm::quat reference) {
  const LevelManager* level = levelManager();
  const engine::Camera* camera = level != nullptr ? level->m_mainCamera.get() : nullptr;
  if (camera == nullptr) return;
  const glm::vec3 centre = camera->transform().position();
  engine::Transform& own = transform();
  // Back toward level pitch with the reference's yaw and roll.
  auto levelPitch = [&] {
    const glm::vec3 angles = engine::eulerFromQuaternion(reference);
    reference = engine::quaternionFromEuler({0.0f, angles.y, angles.z});
    own.setRotation(engine::lerp(own.rotation(), reference, dt * m_smoothRotation));
  };

  // The horizontal edge is soft: the aircraft is pulled back over a few frames.
  const float right = centre.x + m_maxOriginOffsetX, left = centre.x - m_maxOriginOffsetX;
  // Tested before the correction, so the flag records that the edge was passed even when the
  // position is then brought back.
  m_outOfBoundsX = m_projectedPos.x > right || m_projectedPos.x < left;
  if (m_projectedPos.x > right) {
    // At 60 frames per second the factor is 1/30: with the edge at 10, a position of 11 becomes
    // about 10.967.
    m_projectedPos.x = engine::lerp(m_projectedPos.x, right, 2.0f * dt);
  } else if (m_projectedPos.x < left) {
    m_projectedPos.x = engine::lerp(m_projectedPos.x, left, 2.0f * dt);
  }
  if (m_outOfBoundsX) levelPitch();

  // The vertical edge is hard.
  const float top = centre.y + m_maxOriginOffsetY, bottom = centre.y - m_maxOriginOffsetY;
  m_outOfBoundsY = m_projectedPos.y > top || m_projectedPos.y < bottom;
  if (m_projectedPos.y > top) {
    m_projectedPos.y = top;
  } else if (m_projectedPos.y < bottom) {
    m_projectedPos.y = bottom;
  }
  // In a corner levelPitch runs twice in the frame, the second time from the rotation the first
  // one left.
  if (m_outOfBoundsY) levelPitch();
}

// Compares positions as the camera sees them, so an enemy's distance in depth plays no part.
// LockDistanceSqr allows about 0.022 in viewport units. Several enemies can be locked in one
// frame.
void AirController::UpdateCrosshair() {
  LevelManager* level = levelManager();
  const engine::Camera* camera = level != nullptr ? level->m_mainCamera.get() : nullptr;
  CrosshairManager* crosshairs = level != nullptr ? level->m_crosshairManager.get() : nullptr;
  const engine::SceneObject* crosshair = m_crosshair.get();
  if (camera == nullptr || crosshairs == nullptr || crosshair == nullptr) return;
  const glm::vec3 aim = camera->worldToViewportPoint(crosshair->transform().position());
  for (const auto& handle : m_enemies) {
    Enemy* enemy = handle.get();
    if (enemy == nullptr || !enemy->m_isActive) continue;
    const glm::vec3 seen = camera->worldToViewportPoint(enemy->transform().position());
    const glm::vec2 offset(seen.x - aim.x, seen.y - aim.y);
    // An enemy that already has a crosshair is passed over, so staying on it does not request
    // another each frame.
    if (glm::dot(offset, offset) < LockDistanceSqr && !enemy->m_activeCrosshair) {
      crosshairs->SpawnNextTransform(*enemy, m_targetedEnemies);
    }
  }
}

void AirController::UpdateAttack() {
  const InputManager* input = m_inputManager.get();
  if (input == nullptr || !input->Get_down_P(1)) return;
  const EnemyList& targeted = *m_targetedEnemies;
  // The list may have changed length since the last press, so the index is checked before use.
  // With three enemies, successive presses take 0, 1, 2 and then 0 again.
  if (targetEnemyIndex >= static_cast<int>(targeted.size())) targetEnemyIndex = 0;
  if (!targeted.empty()) {
    Enemy* enemy = targeted[static_cast<size_t>(targetEnemyIndex)].get();
    LevelManager* level = levelManager();
    MissileManager* missiles = level != nullptr ? level->m_missileManager.get() : nullptr;
    // An enemy already traced by a missile gets no second one; the press is spent and the index
    // still moves on.
    if (enemy != nullptr && missiles != nullptr && enemy->m_isCrosshaired && !enemy->m_isMissileTracing) {
      missiles->SpawnNextTransform(enemy->sceneObject(), enemy, transform().position(), transform().forward());
    }
  }
  // Each press tries the next locked enemy, whether or not a missile left.
  ++targetEnemyIndex;
}

void AirController::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  using engine::FieldAccess;
  // Values the update works out itself are published read-only; the tuning values use the writer's
  // default access.
  writer.field("m_moveDir", m_moveDir, FieldAccess::ReadOnly);
  writer.field("m_projectedPos", m_projectedPos, FieldAccess::ReadOnly);
  writer.field("m_zDist", m_zDist);
  writer.field("m_yHeight", m_yHeight);
  writer.field("m_minFwdSpeed", m_minFwdSpeed);
  writer.field("m_maxFwdSpeed", m_maxFwdSpeed);
  writer.field("m_currentFwdSpeed", m_currentFwdSpeed);
  writer.field("m_lateralSpeed", m_lateralSpeed);
  writer.field("m_currentLateralSpeed", m_currentLateralSpeed, FieldAccess::ReadOnly);
  writer.field("m_localAgility", m_localAgility);
  writer.field("m_maxRotX", m_maxRotX);
  writer.field("m_maxRotY", m_maxRotY);
  writer.field("m_smoothRotation", m_smoothRotation);
  writer.field("m_leanFactor", m_leanFactor);
  writer.field("m_snapWaitTime", m_snapWaitTime);
  writer.field("m_snapWaitTimer", m_snapWaitTimer, FieldAccess::ReadOnly);
  writer.field("m_snapSpeed", m_snapSpeed);
  writer.field("m_evadeSpeed", m_evadeSpeed);
  writer.field("m_evadeTriggerThreshold", m_evadeTriggerThreshold);
  writer.field("m_evadeTriggerThresholdTimer", m_evadeTriggerThresholdTimer, FieldAccess::ReadOnly);
  writer.field("m_possibleEvadeLeft", m_possibleEvadeLeft, FieldAccess::ReadOnly);
  writer.field("m_isEvadingLeft", m_isEvadingLeft, FieldAccess::ReadOnly);
  writer.field("m_possibleEvadeRight", m_possibleEvadeRight, FieldAccess::ReadOnly);
  writer.field("m_isEvadingRight", m_isEvadingRight, FieldAccess::ReadOnly);
  writer.field("m_evadeRotationAmount", m_evadeRotationAmount, FieldAccess::ReadOnly);
  writer.field("m_maxOriginOffsetX", m_maxOriginOffsetX);
  writer.field("m_maxOriginOffsetY", m_maxOriginOffsetY);
  writer.field("m_outOfBoundsX", m_outOfBoundsX, FieldAccess::ReadOnly);
  writer.field("m_outOfBoundsY", m_outOfBoundsY, FieldAccess::ReadOnly);
  // Both lists are published as counts, not contents.
  writer.field("m_enemies", static_cast<int>(m_enemies.size()), FieldAccess::ReadOnly);
  writer.field("m_targetedEnemies", static_cast<int>(m_targetedEnemies->size()), FieldAccess::ReadOnly);
  // Wrapping happens at the next press, so this may equal the number of locked enemies: after the
  // third of three it reads 3.
  writer.field("targetEnemyIndex", targetEnemyIndex, FieldAccess::ReadOnly);
}
