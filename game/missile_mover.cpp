// One missile's flight: homing, the hit, and the fade back into the pool.
#include "game/missile_mover.h"

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/maths.h"
#include "engine/state_writer.h"
#include "engine/transform.h"
#include "game/air_controller.h"
#include "game/basic_health.h"
#include "game/enemy.h"
#include "game/game_manager.h"
#include "game/level_manager.h"

namespace {

// Squared distance at which a missile has reached its target.
constexpr float HitDistanceSqr = 18.0f;
// Score changes for a missile that reaches the aircraft during gameplay. The bonus applies when
// the aircraft's health is invincible, the penalty in the other cases, including when no health
// component is found.
constexpr int EvadeBonus = 1250;
constexpr int HitPenalty = -500;
constexpr float HitDamage = 10.0f;

}  // namespace

const engine::MethodTable& MissileMover::methods() const {
  // The name added here has to equal the string Deactivate() passes to invoke(), because the
  // delayed call is made by name.
  static const engine::MethodTable table =
      engine::MethodTable::of<MissileMover>().add("DelayedInactive", &MissileMover::DelayedInactive);
  return table;
}

void MissileMover::onStart() {
  m_thisRenderer = sceneObject().getComponent<engine::MeshRenderer>();
  const GameManager* gameManager = GameManager::Instance();
  // Without a game manager both handles stay empty, so the code that uses them later tests them
  // again.
  m_levelManager = gameManager != nullptr ? gameManager->m_levelManager : nullptr;
  m_player = m_levelManager ? m_levelManager->m_player : nullptr;
}

// Undoes what Deactivate() did to the renderer and the trails, so a missile taken from the pool
// again is visible and leaves a trail.
void MissileMover::onEnable() {
  if (engine::MeshRenderer* renderer = m_thisRenderer.get()) renderer->setEnabled(true);
  for (const auto& trail : m_particles) {
    if (trail && !trail->isPlaying()) trail->play();
  }
}

// A pooled missile must not keep its last target. Until a new one is set, onUpdate() returns early
// and the missile stays where it is.
void MissileMover::onDisable() {
  m_target.reset();
  m_enemy.reset();
}

void MissileMover::onUpdate() {
  const engine::MeshRenderer* renderer = m_thisRenderer.get();
  engine::SceneObject* target = m_target.get();
  // The renderer doubles as the in-flight flag. Deactivate() switches it off while the object
  // stays active for the delay, so a fading missile neither homes nor hits a second time.
  if (renderer == nullptr || !renderer->enabled() || target == nullptr) return;
  const float dt = static_cast<float>(engine::Engine::current().clock().deltaTime());
  engine::Transform& own = transform();
  const glm::vec3 toTarget = target->transform().position() - own.position();
  // Normalizing a zero vector would divide by zero, so a missile exactly on its target keeps its
  // own forward direction.
  const glm::vec3 heading = glm::dot(toTarget, toTarget) > 0.0f ? glm::normalize(toTarget) : own.forward();

  glm::vec3 move;
  // A set m_enemy marks a missile flying at an enemy; without one the target is the aircraft. The
  // blend toward the heading grows with frame time: with m_lerpLag at 2 and a frame of 0.05
  // seconds the factor is 0.1.
  if (m_enemy) {
    own.setRotation(engine::lookRotation(engine::lerp(own.forward(), heading, dt * m_lerpLag)));
    move = own.forward() * m_moveSpeed * dt;
  } else {
    own.lookAt(target->transform().position(), engine::Vector3Up);
    own.setRotation(engine::lookRotation(engine::lerp(own.forward(), heading, dt * m_lerpLag)));
    move = -heading * m_moveSpeed * dt;
  }
  // The move is taken in the missile's own axes, as the flight was tuned with.
  own.translate(move, engine::Space::Self);

  // Measured again after the move, so a hit counts in the frame that closes the gap. An offset of
  // (3, 2, 2) gives 17 and hits, while (3, 3, 0) gives exactly 18 and does not.
  const glm::vec3 left = target->transform().position() - own.position();
  if (glm::dot(left, left) < HitDistanceSqr) reachTarget();
  // Also ends the flight when something else made the target inactive, such as another missile.
  // After a hit on an enemy this calls Deactivate() a second time in the same frame, which its
  // cancelInvoke() allows for.
  if (m_target && !m_target->activeInHierarchy()) Deactivate();
}

void MissileMover::reachTarget() {
  LevelManager* level = m_levelManager.get();
  if (m_enemy) {
    if (level != nullptr) level->AddHit();
    m_target->setActive(false);
  } else {
    const GameManager* gameManager = GameManager::Instance();
    // Outside gameplay an arriving missile changes neither score nor health, but it still fades
    // out below.
    const bool playing = gameManager != nullptr && gameManager->m_gameState == GS_GAMEPLAY;
    const AirController* player = m_player.get();
    BasicHealth* health = player != nullptr ? player->m_health.get() : nullptr;
    if (playing && level != nullptr) {
      if (health != nullptr && health->m_isInvincible) {
        level->AddScore(EvadeBonus);
      } else {
        if (health != nullptr) health->RemoveHealth(HitDamage);
        level->AddScore(HitPenalty);
      }
    }
  }
  Deactivate();
}

void MissileMover::Deactivate() {
  if (engine::MeshRenderer* renderer = m_thisRenderer.get()) renderer->setEnabled(false);
  for (const auto& trail : m_particles) {
    if (trail && trail->isPlaying()) trail->stop();
  }
  // Drops a call that is already pending, so repeated calls restart the delay and leave one
  // DelayedInactive() scheduled.
  cancelInvoke();
  invoke("DelayedInactive", m_delayedInactiveTime);
}

void MissileMover::DelayedInactive() { sceneObject().setActive(false); }

void MissileMover::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  using engine::FieldAccess;
  writer.field("m_delayedInactiveTime", m_delayedInactiveTime);
  writer.field("m_moveSpeed", m_moveSpeed);
  writer.field("m_lerpLag", m_lerpLag);
  writer.field("m_target", m_target ? m_target->name() : std::string(), FieldAccess::ReadOnly);
  writer.field("m_enemy", m_enemy ? m_enemy->sceneObject().name() : std::string(), FieldAccess::ReadOnly);
  // Not a member but derived from the same three conditions that let onUpdate() move the missile.
  writer.field("flying", m_thisRenderer && m_thisRenderer->enabled() && m_target, FieldAccess::ReadOnly);
}
