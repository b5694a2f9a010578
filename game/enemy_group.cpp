// Launching the next enemy of a group on the next path.
#include "game/enemy_group.h"

#include "engine/maths.h"
#include "engine/scene_object.h"
#include "engine/state_writer.h"
#include "game/enemy_mover.h"
#include "game/pool_turn.h"

// Hands out the group's children and its paths in turn, with separate counters, so five enemies
// and three paths pair up differently on each round. The child count is taken once at start.
void EnemyGroup::onStart() { m_enemyCount = transform().childCount(); }

engine::Transform* EnemyGroup::SpawnNextEnemy(glm::vec3 position, glm::vec3 direction) {
  engine::Transform* const next = childInTurn(transform(), m_currentIndex, m_enemyCount);
  // Wraps before the path is used: with three paths the counter goes 0, 1, 2, then 3 becomes 0.
  if (m_currentPath == static_cast<int>(m_path.size())) m_currentPath = 0;
  if (next == nullptr) return nullptr;
  engine::SceneObject& enemy = next->sceneObject();
  if (!enemy.activeSelf()) enemy.setActive(true);
  enemy.transform().setLocalPosition(position);
  enemy.transform().setRotation(engine::lookRotation(direction));
  if (EnemyMover* mover = enemy.getComponent<EnemyMover>()) {
    mover->m_enemyGroup = this;
    // With no paths listed, the mover keeps the one it had.
    if (m_currentPath < static_cast<int>(m_path.size())) mover->m_pathCreator = m_path[static_cast<size_t>(m_currentPath)];
  }
  for (engine::SceneObject* part : enemy.children()) part->setActive(true);
  // Both counters advance only after a launch, so a null child uses up no turn.
  ++m_currentIndex;
  ++m_currentPath;
  return &enemy.transform();
}

void EnemyGroup::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  using engine::FieldAccess;
  writer.field("m_enemyType", m_enemyType);
  writer.field("m_path", static_cast<int>(m_path.size()));
  writer.field("m_currentIndex", m_currentIndex, FieldAccess::ReadOnly);
  writer.field("m_enemyCount", m_enemyCount, FieldAccess::ReadOnly);
  writer.field("m_currentPath", m_currentPath, FieldAccess::ReadOnly);
}
