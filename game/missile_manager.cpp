// The missile pool: hands out its children in turn and aims them.
#include "game/missile_manager.h"

#include "engine/maths.h"
#include "engine/state_writer.h"
#include "engine/transform.h"
#include "game/crosshair_manager.h"
#include "game/enemy.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "game/missile_mover.h"
#include "game/pool_turn.h"

// Launches missiles from a fixed set of children. Each spawn takes the child whose turn it is,
// places and aims it, hands its mover the target and marks a targeted enemy as traced. The count
// for the turns is taken once at start, while missiles() counts the children on each call.
void MissileManager::onStart() { m_count = transform().childCount(); }

MissileMover* MissileManager::SpawnNextTransform(engine::SceneObject& target, Enemy* enemy, glm::vec3 position,
                                                 glm::vec3 direction) {
  engine::Transform* const next = childInTurn(transform(), m_currentIndex, m_count);
  if (next == nullptr) return nullptr;
  engine::SceneObject& missile = next->sceneObject();
  // A missile taken over in flight is already active and is only placed anew.
  if (!missile.activeSelf()) missile.setActive(true);
  missile.transform().setLocalPosition(position);
  missile.transform().setRotation(engine::lookRotation(direction));
  MissileMover* mover = missile.getComponent<MissileMover>();
  if (mover != nullptr) {
    // Both are written even when the enemy is null, so a reused missile does not keep the enemy of
    // its last flight.
    mover->m_target = &target;
    mover->m_enemy = enemy;
  }
  if (enemy != nullptr) {
    enemy->m_isMissileTracing = true;
    const GameManager* gameManager = GameManager::Instance();
    // Any missing link in this chain costs only the marker's lock texture; the missile is still
    // launched.
    const LevelManager* level = gameManager != nullptr ? gameManager->m_levelManager.get() : nullptr;
    const CrosshairManager* crosshairs = level != nullptr ? level->m_crosshairManager.get() : nullptr;
    if (engine::MeshRenderer* marker = enemy->m_activeCrosshairRenderer.get(); marker != nullptr && crosshairs) {
      marker->material().setMainTexture(crosshairs->m_crossLock);
    }
  }
  ++m_currentIndex;
  // Null here means the child has no mover: it has been placed and its turn is used up all the
  // same.
  return mover;
}

const std::vector<MissileManager::Missile>& MissileManager::missiles() const {
  const auto children = static_cast<size_t>(transform().childCount());
  if (m_missiles.size() != children) {
    m_missiles.clear();
    for (size_t i = 0; i < children; ++i) {
      const engine::SceneObject& missile = transform().child(static_cast<int>(i)).sceneObject();
      m_missiles.push_back({missile.getComponent<MissileMover>(), missile.getComponent<engine::MeshRenderer>()});
    }
  }
  // The caller gets the list itself, which a later call may refill, so references into it should
  // not be kept.
  return m_missiles;
}

void MissileManager::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("m_currentIndex", m_currentIndex, engine::FieldAccess::ReadOnly);
  writer.field("m_count", m_count, engine::FieldAccess::ReadOnly);
}
