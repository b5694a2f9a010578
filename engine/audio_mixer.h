// The engine's software mixer: voices of sample clips with their own volume,
// pitch and looping, a master volume, mute and pause, mixed once per frame
// into one mono block for the host's audio device. Knows nothing of SDL; the
// host takes each frame's block (and tests read it).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

using AudioSamples = std::shared_ptr<const std::vector<float>>;

class AudioMixer {
 public:
  static constexpr int SampleRate = 48000;
  // Beyond this many voices the oldest one gives way to a new one.
  static constexpr size_t MaxVoices = 32;
  using VoiceId = uint64_t;  // 0: none

  struct VoiceSettings {
    float volume = 1.0f;
    float pitch = 1.0f;  // playback speed; 2 sounds an octave higher and ends twice as soon
    bool loop = false;
  };
  // What one clip put into the last block: its peak after volume.
  struct Sounding {
    std::string name;
    float peak = 0.0f;
  };

  VoiceId start(std::string name, AudioSamples samples, VoiceSettings settings);
  void stop(VoiceId voice);
  // False when the voice is no longer playing (stopped, played out or given way).
  bool update(VoiceId voice, VoiceSettings settings);
  bool playing(VoiceId voice) const;
  size_t voices() const { return voices_.size(); }

  float masterVolume() const { return masterVolume_; }
  void setMasterVolume(float volume);
  bool muted() const { return muted_; }
  void setMuted(bool muted) { muted_ = muted; }
  // Paused voices keep their place and sound nothing until resumed.
  bool paused() const { return paused_; }
  void setPaused(bool paused) { paused_ = paused; }

  // Mixes the samples of a frame of dt seconds (fractions of a sample carry
  // over to the next frame) into block().
  void mixFrame(double dt);
  // The soft limit every sum of voices goes through before master volume:
  // tanh within 4e-7, odd, never beyond ±1; a NaN sum is silence.
  static float softLimit(float sum);
  const std::vector<float>& block() const { return block_; }
  // The clips heard in block(), before master volume and mute.
  std::span<const Sounding> sounding() const { return {sounding_.data(), soundingCount_}; }
  // Every block mixed so far, counted in samples: the stream position.
  uint64_t samplesMixed() const { return samplesMixed_; }

 private:
  struct Voice {
    VoiceId id;
    std::string name;
    AudioSamples samples;
    VoiceSettings settings;
    double position = 0.0;
  };
  // Where the voice of that id is in voices_; voices_.size() when none is.
  size_t indexOf(VoiceId voice) const;
  // Adds one voice into block_; false once it has played out.
  bool mixVoice(Voice& voice);

  std::vector<Voice> voices_;
  std::vector<float> block_;
  // Entries past the count are kept, names and all, so a steady mix allocates nothing.
  std::vector<Sounding> sounding_;
  size_t soundingCount_ = 0;
  VoiceId nextId_ = 1;
  float masterVolume_ = 1.0f;
  bool muted_ = false;
  bool paused_ = false;
  double sampleDebt_ = 0.0;
  uint64_t samplesMixed_ = 0;
};

}  // namespace engine
