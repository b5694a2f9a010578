// CrosshairManager: the crosshair markers, its direct children, each with a
// mesh renderer; hands them out in turn to the enemies the aircraft locks.
#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/renderers.h"
#include "engine/texture.h"
#include "engine/transform.h"
#include "game/enemy.h"

class CrosshairManager : public engine::Component {
 public:
  std::shared_ptr<engine::Texture2D> m_crossTrace;
  std::shared_ptr<engine::Texture2D> m_crossLock;
  std::vector<engine::Handle<engine::MeshRenderer>> m_crossRenderers;
  int m_currentIndex = 0;
  int m_count = 0;

  // Gives `enemy` the next marker showing m_crossTrace and enters it in
  // `targetedEnemies`; a marker still in use is taken over. Null when there
  // are no markers.
  engine::Transform* SpawnNextTransform(Enemy& enemy, const std::shared_ptr<EnemyList>& targetedEnemies);

  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onStart() override;

 private:
  // The marker's renderer: the one recorded at start for the current index
  // while it still belongs to that marker.
  engine::MeshRenderer* rendererOf(const engine::SceneObject& marker) const;
};
