// ExplosionManager: counts its explosions at start and hands them out in turn.
#include "game/explosion_manager.h"

#include "engine/scene_object.h"
#include "engine/state_writer.h"
#include "game/explosion.h"
#include "game/pool_turn.h"
#include "game/read_only_attribute.h"

// Serves explosions from a fixed pool, whose size is read once at start, so a launch before that
// finds a count of zero.
void ExplosionManager::onStart() { m_count = transform().childCount(); }

engine::Transform* ExplosionManager::SpawnNextTransform(glm::vec3 position, float velocity) {
  engine::Transform* const next = childInTurn(transform(), m_currentIndex, m_count);
  if (next == nullptr) return nullptr;
  engine::Transform& child = *next;
  if (!child.sceneObject().activeSelf()) child.sceneObject().setActive(true);
  child.setLocalPosition(position);
  // Written on each launch, since an explosion clears its velocity when deactivated.
  if (Explosion* explosion = child.sceneObject().getComponent<Explosion>()) explosion->m_velocity = velocity;
  // Advanced only after a launch, so the next call takes the following child.
  ++m_currentIndex;
  return &child;
}

void ExplosionManager::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("m_currentIndex", m_currentIndex, ReadOnlyAttribute{});
  writer.field("m_count", m_count, ReadOnlyAttribute{});
}
