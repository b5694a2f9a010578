// Audio sources: a clip that plays, stops, and reads as playing until game
// time has run past its end (or forever when looping). A clip with samples
// also sounds, as a voice of the engine's mixer.
#pragma once

#include <string>

#include "engine/audio_mixer.h"
#include "engine/component.h"

namespace engine {

struct AudioClip {
  std::string name;
  double length = 1.0;  // seconds
  AudioSamples samples = {};  // mono at AudioMixer::SampleRate; none: a silent clip

  // A clip as long as its samples.
  static AudioClip of(std::string name, std::vector<float> samples);
};

class AudioSource : public Component {
 public:
  AudioClip clip;
  bool loop = false;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool playOnAwake = false;  // plays whenever the source comes on

  void play();
  void stop();
  bool isPlaying() const;
  int timesPlayed() const { return timesPlayed_; }
  void publishState(StateWriter& writer) const override;
  std::shared_ptr<Component> clone() const override;

 protected:
  // Volume and pitch changed while playing reach the voice.
  void onUpdate() override;
  void onEnable() override {
    if (playOnAwake) play();
  }
  void onDisable() override { stop(); }

 private:
  AudioMixer::VoiceSettings settings() const { return {volume, pitch, loop}; }
  bool playing_ = false;
  double startedAt_ = 0.0;
  int timesPlayed_ = 0;
  AudioMixer::VoiceId voice_ = 0;
};

}  // namespace engine
