// Audio sources play by game time: a clip reads as playing until its length
// (at the source's pitch) has passed since play(), or until stopped when
// looping. Its samples go to the mixer as one voice per source.
#include "engine/audio_source.h"

#include "engine/engine.h"

namespace engine {

AudioClip AudioClip::of(std::string name, std::vector<float> samples) {
  const double length = static_cast<double>(samples.size()) / AudioMixer::SampleRate;
  return {std::move(name), length, std::make_shared<const std::vector<float>>(std::move(samples))};
}

std::shared_ptr<Component> AudioSource::clone() const {
  auto copy = copyOf(*this);
  copy->playing_ = false;
  copy->voice_ = 0;
  return copy;
}

void AudioSource::play() {
  // A source that is switched off or on an inactive object stays silent.
  if (!enabled() || !sceneObject().activeInHierarchy()) return;
  AudioMixer& mixer = sceneObject().engine().audio();
  // Playing again starts the clip over.
  mixer.stop(voice_);
  voice_ = mixer.start(clip.name, clip.samples, settings());
  playing_ = true;
  startedAt_ = sceneObject().engine().clock().time();
  ++timesPlayed_;
}

void AudioSource::stop() {
  playing_ = false;
  if (voice_ != 0) sceneObject().engine().audio().stop(voice_);
  voice_ = 0;
}

void AudioSource::onUpdate() {
  // A voice that has played out is not looked for again: pooled objects keep
  // their sources long after their one sound.
  if (voice_ != 0 && !sceneObject().engine().audio().update(voice_, settings())) voice_ = 0;
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  const double speed = pitch > 0.0f ? pitch : 1.0;
  return sceneObject().engine().clock().time() - startedAt_ + Clock::TimeTolerance < clip.length / speed;
}

void AudioSource::publishState(StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("clip", clip.name);
  writer.field("clipLength", clip.length);
  writer.field("loop", loop);
  writer.field("volume", volume);
  writer.field("pitch", pitch);
  writer.field("playOnAwake", playOnAwake);
  writer.field("isPlaying", isPlaying(), FieldAccess::ReadOnly);
  writer.field("timesPlayed", timesPlayed_, FieldAccess::ReadOnly);
}

}  // namespace engine
