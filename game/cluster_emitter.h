// ClusterEmitter: keeps a fixed set of copies of template objects, brings one
// back every few seconds at a random spot around the emitter, drifts them
// along the emitter's forward axis and retires them after their lifetime.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_object.h"

class ClusterEmitter : public engine::Component {
 public:
  std::vector<engine::Handle<engine::SceneObject>> Clusters;
  std::vector<engine::Handle<engine::SceneObject>> _clusters;
  std::vector<float> _clustersLifetime;
  int MaxClusters = 0;
  float ClusterAcceleration = 0.0f;
  float SpawnRate = 0.0f;
  float LifeTime = 0.0f;
  glm::vec2 Size{0.0f};
  glm::vec2 Shape{0.0f};

  // Brings the first inactive copy back every SpawnRate seconds.
  engine::Routine Spawner();

  void publishState(engine::StateWriter& writer) const override;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  float randomScale() const;
};
