// ExplosionManager: the pool of explosions, its direct children, handed out in
// turn. It sits at the world origin, so local positions are world positions.
#pragma once

#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/transform.h"

class ExplosionManager : public engine::Component {
 public:
  int m_currentIndex = 0;
  int m_count = 0;

  // Launches the next explosion at `position`; an explosion still out is taken
  // over. Null when the pool has no explosions.
  engine::Transform* SpawnNextTransform(glm::vec3 position, float velocity);

  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onStart() override;
};
