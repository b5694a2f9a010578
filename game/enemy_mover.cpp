// Moving an enemy along its path by travelled distance.
#include "game/enemy_mover.h"

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/state_writer.h"
#include "engine/transform.h"

// Moves an enemy by adding up the distance flown and asking the path for the pose there.
// Activation restarts the distance at zero, so a reused enemy begins its path anew. Without a path
// it stays where it is.
void EnemyMover::onEnable() {
  m_distanceTravelled = 0.0f;
  m_isStopped = false;
}

void EnemyMover::onUpdate() {
  const engine::PathCreator* path = m_pathCreator.get();
  if (path == nullptr || m_isStopped) return;
  // Speed is in units per second: 30 at a step of 0.02 s adds 0.6.
  m_distanceTravelled += speed * static_cast<float>(engine::Engine::current().clock().deltaTime());
  const engine::PathCreator::Pose pose = path->getPoseAtDistance(m_distanceTravelled, m_endOfPathInstruction);
  transform().setPosition(pose.position);
  transform().setRotation(pose.rotation);
  // Checked after the pose is applied, so the enemy reaches the path's end before it is retired.
  if (path->isStopped()) PathStopped();
}

void EnemyMover::PathStopped() {
  m_isStopped = true;
  sceneObject().setActive(false);
}

void EnemyMover::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  using engine::FieldAccess;
  writer.field("speed", speed);
  writer.field("m_endOfPathInstruction", m_endOfPathInstruction);
  writer.field("m_pathCreator", m_pathCreator ? m_pathCreator->sceneObject().name() : std::string(),
               FieldAccess::ReadOnly);
  writer.field("m_distanceTravelled", m_distanceTravelled, FieldAccess::ReadOnly);
  writer.field("m_isStopped", m_isStopped, FieldAccess::ReadOnly);
}
