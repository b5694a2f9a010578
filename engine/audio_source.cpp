// Audio sources play by game time: a clip reads as playing until its length
// has passed since play(), or until stopped when looping.
#include "engine/audio_source.h"

#include "engine/engine.h"

namespace engine {

void AudioSource::play() {
  // A source that is switched off or on an inactive object stays silent.
  if (!enabled() || !sceneObject().activeInHierarchy()) return;
  playing_ = true;
  startedAt_ = sceneObject().engine().clock().time();
  ++timesPlayed_;
}

void AudioSource::stop() { playing_ = false; }

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  return sceneObject().engine().clock().time() - startedAt_ + Clock::TimeTolerance < clip.length;
}

void AudioSource::publishState(StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("clip", clip.name);
  writer.field("clipLength", clip.length);
  writer.field("loop", loop);
  writer.field("volume", volume);
  writer.field("isPlaying", isPlaying(), FieldAccess::ReadOnly);
  writer.field("timesPlayed", timesPlayed_, FieldAccess::ReadOnly);
}

}  // namespace engine
