// Explosion: sound on activation, backward drift, deactivation by name.
#include "game/explosion.h"

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/state_writer.h"
#include "engine/transform.h"
#include "game/read_only_attribute.h"

// Plays one explosion: activation starts a sound and schedules the deactivation, and each frame
// adds drift until then. The scheduled call is found by its name in this table, so both strings
// must match.
const engine::MethodTable& Explosion::methods() const {
  static const engine::MethodTable table =
      engine::MethodTable::of<Explosion>().add("DelayedInactive", &Explosion::DelayedInactive);
  return table;
}

void Explosion::DelayedInactive() { sceneObject().setActive(false); }

void Explosion::onEnable() {
  if (!m_explosionAudio.empty()) {
    engine::AudioSource* first = m_explosionAudio.front().get();
    if (first != nullptr && !first->isPlaying()) {
      const int pick = engine::Engine::current().random().range(0, static_cast<int>(m_explosionAudio.size()));
      // The picked handle may be empty; then no sound starts.
      if (engine::AudioSource* sound = m_explosionAudio[pick].get()) sound->play();
    }
  }
  // A call still pending from an earlier activation would end this one before its full time.
  cancelInvoke();
  invoke("DelayedInactive", m_inactiveTime);
}

void Explosion::onUpdate() {
  engine::Transform& own = transform();
  const float dt = static_cast<float>(engine::Engine::current().clock().deltaTime());
  // A velocity of 150 over a step of 0.02 s moves it 3 units backward.
  own.setPosition(own.position() - own.forward() * m_velocity * dt);
}

void Explosion::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("m_velocity", m_velocity, ReadOnlyAttribute{});
  writer.field("m_inactiveTime", m_inactiveTime);
  writer.field("m_explosionAudio", static_cast<int>(m_explosionAudio.size()));
}
