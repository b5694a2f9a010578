// CrosshairManager: markers counted at start and handed out in turn.
#include "game/crosshair_manager.h"

#include "engine/scene_object.h"
#include "engine/state_writer.h"
#include "game/pool_turn.h"
#include "game/read_only_attribute.h"

// Renderers are recorded by child position at start, and each request then takes the next marker,
// shows it with the trace texture and links it with the enemy both ways. The shared list of
// targeted enemies and the enemy's own fields are filled in the same call, so lock state stays in
// step. A child without a renderer still gets an entry, which keeps list positions equal to child
// positions.
void CrosshairManager::onStart() {
  m_count = transform().childCount();
  m_crossRenderers.clear();
  for (int i = 0; i < m_count; ++i) {
    m_crossRenderers.emplace_back(transform().child(i).sceneObject().getComponent<engine::MeshRenderer>());
  }
}

engine::Transform* CrosshairManager::SpawnNextTransform(Enemy& enemy,
                                                        const std::shared_ptr<EnemyList>& targetedEnemies) {
  // Nothing to hand out before start.
  if (m_crossRenderers.empty()) return nullptr;
  engine::Transform* const next = childInTurn(transform(), m_currentIndex, m_count);
  if (next == nullptr) return nullptr;
  engine::Transform& marker = *next;
  if (!marker.sceneObject().activeSelf()) marker.sceneObject().setActive(true);
  enemy.m_activeCrosshair = &marker.sceneObject();
  engine::MeshRenderer* renderer = rendererOf(marker.sceneObject());
  // Set on every hand-out, since a reused marker may be showing another texture.
  if (renderer != nullptr) renderer->material().setMainTexture(m_crossTrace);
  enemy.m_activeCrosshairRenderer = renderer;
  // Without a list the enemy still gets its marker and counts as crosshaired, but its
  // m_targetedEnemies is left as it was.
  if (targetedEnemies) {
    targetedEnemies->emplace_back(&enemy);
    enemy.m_targetedEnemies = targetedEnemies;
  }
  enemy.m_isCrosshaired = true;
  // Advanced last, because rendererOf looks up the record by the current index.
  ++m_currentIndex;
  return &marker;
}

engine::MeshRenderer* CrosshairManager::rendererOf(const engine::SceneObject& marker) const {
  if (m_currentIndex < static_cast<int>(m_crossRenderers.size())) {
    engine::MeshRenderer* recorded = m_crossRenderers[static_cast<size_t>(m_currentIndex)].get();
    // The owner check matters once children shift: if the second of three markers is destroyed,
    // the third becomes child 1 while record 1 still belongs to the lost one.
    if (recorded != nullptr && &recorded->sceneObject() == &marker) return recorded;
  }
  // Markers before this one went away, so it no longer sits at its place of start.
  return marker.getComponent<engine::MeshRenderer>();
}

void CrosshairManager::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("m_crossTrace", m_crossTrace ? std::string_view(m_crossTrace->name()) : std::string_view());
  writer.field("m_crossLock", m_crossLock ? std::string_view(m_crossLock->name()) : std::string_view());
  writer.field("m_crossRenderers", static_cast<int>(m_crossRenderers.size()), ReadOnlyAttribute{});
  writer.field("m_currentIndex", m_currentIndex, ReadOnlyAttribute{});
  writer.field("m_count", m_count, ReadOnlyAttribute{});
}
