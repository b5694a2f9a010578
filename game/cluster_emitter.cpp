// ClusterEmitter: copies made at start, the Spawner routine bringing them back
// and the per-frame drift and retirement.
#include "game/cluster_emitter.h"

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/state_writer.h"
#include "engine/transform.h"
#include "game/read_only_attribute.h"

// A pool of inactive copies is built once at start, then the Spawner routine and the per-frame
// update share it through two parallel vectors, the copies and their ages. Spawner places and
// activates an idle copy with its age at 0; the update moves active copies, ages them and
// deactivates those past their lifetime, which makes them idle again. Entries are never erased, so
// an index means the same copy in both vectors.
float ClusterEmitter::randomScale() const { return engine::Engine::current().random().range(Size.x, Size.y); }

void ClusterEmitter::onStart() {
  engine::Engine& engine = engine::Engine::current();
  if (!Clusters.empty()) {
    for (int i = 0; i < MaxClusters; ++i) {
      const int pick = engine.random().range(0, static_cast<int>(Clusters.size()));
      engine::SceneObject* original = Clusters[pick].get();
      if (original == nullptr) continue;  // a template destroyed since the scene was built
      engine::SceneObject& copy =
          engine.instantiate(*original, transform().position(), engine.random().rotationUniform());
      copy.setActive(false);
      copy.transform().setLocalScale(glm::vec3(randomScale()));
      // Both vectors grow together, and a skipped template adds to neither, so the pool may hold
      // fewer than MaxClusters copies.
      _clusters.emplace_back(&copy);
      _clustersLifetime.push_back(0.0f);
    }
  }
  startRoutine(Spawner());
}

// Wakes at most one copy per pass, then waits. When every copy is out, the pass does nothing and
// the next try comes after another SpawnRate seconds.
engine::Routine ClusterEmitter::Spawner() {
  engine::Engine& engine = engine::Engine::current();
  for (;;) {
    for (size_t i = 0; i < _clusters.size(); ++i) {
      engine::SceneObject* copy = _clusters[i].get();
      if (copy == nullptr || copy->activeSelf()) continue;
      const glm::vec3 forward = transform().forward();
      glm::vec3 spot = engine.random().insideUnitSphere();
      // Removes the part of the point along forward: with forward (0, 0, 1), (0.3, 0.4, 0.5)
      // becomes (0.3, 0.4, 0). A spread of 10 then puts the copy 5 units from the emitter.
      spot -= forward * glm::dot(spot, forward);  // onto the plane across the forward axis
      const float spread = engine.random().range(Shape.x, Shape.y);
      copy->transform().setPosition(transform().position() + spot * spread);
      copy->transform().setRotation(engine.random().rotationUniform());
      copy->transform().setLocalScale(glm::vec3(randomScale()));
      copy->setActive(true);
      _clustersLifetime[i] = 0.0f;
      break;
    }
    co_await engine::waitSeconds(SpawnRate);
  }
}

void ClusterEmitter::onUpdate() {
  const float dt = static_cast<float>(engine::Engine::current().clock().deltaTime());
  const glm::vec3 drift = transform().forward() * ClusterAcceleration * dt;
  for (size_t i = 0; i < _clusters.size(); ++i) {
    engine::SceneObject* copy = _clusters[i].get();
    if (copy == nullptr || !copy->activeSelf()) continue;
    copy->transform().setPosition(copy->transform().position() + drift);
    // Age is tested before it grows, so a copy retires on the update after it reaches LifeTime:
    // with LifeTime 1 and dt 0.4, ages run 0.4, 0.8, 1.2 and the fourth update retires it.
    if (_clustersLifetime[i] >= LifeTime) {
      copy->setActive(false);
    } else {
      _clustersLifetime[i] += dt;
    }
  }
}

void ClusterEmitter::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("Clusters", static_cast<int>(Clusters.size()));
  int out = 0;
  for (const auto& copy : _clusters) out += copy && copy->activeSelf() ? 1 : 0;
  writer.field("_clusters", static_cast<int>(_clusters.size()), ReadOnlyAttribute{});
  writer.field("_clustersOut", out, ReadOnlyAttribute{});
  writer.field("MaxClusters", MaxClusters);
  writer.field("ClusterAcceleration", ClusterAcceleration);
  writer.field("SpawnRate", SpawnRate);
  writer.field("LifeTime", LifeTime);
  writer.field("Size", Size);
  writer.field("Shape", Shape);
}
