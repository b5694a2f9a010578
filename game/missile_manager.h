// The missile pool shared by both sides: its children are the missiles,
// handed out in turn; a missile still in use when its turn comes is taken over.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/renderers.h"
#include "engine/scene_object.h"

class Enemy;
class MissileMover;

class MissileManager : public engine::Component {
 public:
  int m_currentIndex = 0;
  int m_count = 0;

  // `enemy` is null for a missile aimed at the player's aircraft. Position
  // and direction are in world space (the pool sits at the origin).
  MissileMover* SpawnNextTransform(engine::SceneObject& target, Enemy* enemy, glm::vec3 position,
                                   glm::vec3 direction);

  // A missile of the pool with its renderer; either may be missing.
  struct Missile {
    engine::Handle<MissileMover> mover;
    engine::Handle<engine::MeshRenderer> renderer;
  };
  // The pool's missiles in child order, looked up again only when the number
  // of children changed: the watchers read them every frame.
  const std::vector<Missile>& missiles() const;

  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onStart() override;

 private:
  mutable std::vector<Missile> m_missiles;
};
