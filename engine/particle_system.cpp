// Particle systems emit by game time: for their duration after play(), or
// until stopped when looping.
#include "engine/particle_system.h"

#include "engine/engine.h"

namespace engine {

void ParticleSystem::play() {
  // Playing on goes on as it is; an inactive system does not start.
  if (isPlaying() || !enabled() || !sceneObject().activeInHierarchy()) return;
  playing_ = true;
  startedAt_ = sceneObject().engine().clock().time();
}

void ParticleSystem::stop() { playing_ = false; }

bool ParticleSystem::isPlaying() const {
  if (!playing_) return false;
  return loop || sceneObject().engine().clock().time() - startedAt_ + Clock::TimeTolerance < duration;
}

double ParticleSystem::age() const { return isPlaying() ? sceneObject().engine().clock().time() - startedAt_ : 0.0; }

void ParticleSystem::publishState(StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("duration", duration);
  writer.field("loop", loop);
  writer.field("playOnAwake", playOnAwake);
  writer.field("color", color);
  writer.field("size", size);
  writer.field("isPlaying", isPlaying(), FieldAccess::ReadOnly);
  writer.field("age", age(), FieldAccess::ReadOnly);
}

}  // namespace engine
