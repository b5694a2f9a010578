// A pool of enemy aircraft of one type (its children) and the paths they fly,
// both handed out in turn.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/path_creator.h"
#include "engine/transform.h"
#include "game/enemy_type.h"

class CrosshairManager;

class EnemyGroup : public engine::Component {
 public:
  EnemyType m_enemyType = EnemyType::F22_1;
  std::vector<engine::Handle<engine::PathCreator>> m_path;
  engine::Handle<CrosshairManager> m_crosshairManager;
  int m_currentIndex = 0;
  int m_enemyCount = 0;
  int m_currentPath = 0;

  // Launches the next child at a local position facing `direction`, on the next path.
  engine::Transform* SpawnNextEnemy(glm::vec3 position, glm::vec3 direction);

  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onStart() override;
};
