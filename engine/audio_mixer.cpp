// Voice bookkeeping and the per-frame mix: linear interpolation between
// samples for pitch, a soft limit on the sum so many voices do not clip hard.
#include "engine/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::VoiceId AudioMixer::start(std::string name, AudioSamples samples, VoiceSettings settings) {
  if (!samples || samples->empty()) return 0;
  if (voices_.size() >= MaxVoices) voices_.erase(voices_.begin());
  const VoiceId id = nextId_++;
  voices_.push_back({id, std::move(name), std::move(samples), settings, 0.0});
  return id;
}

void AudioMixer::stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& each) { return each.id == voice; });
}

void AudioMixer::update(VoiceId voice, VoiceSettings settings) {
  for (Voice& each : voices_) {
    if (each.id == voice) each.settings = settings;
  }
}

bool AudioMixer::playing(VoiceId voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& each) { return each.id == voice; });
}

void AudioMixer::setMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.0f, 1.0f); }

bool AudioMixer::mixVoice(Voice& voice) {
  const std::vector<float>& samples = *voice.samples;
  const double length = static_cast<double>(samples.size());
  const double step = std::max(0.0f, voice.settings.pitch);
  const float volume = voice.settings.volume;
  float peak = 0.0f;
  const size_t count = block_.size();
  for (size_t k = 0; k < count;) {
    if (voice.position >= length) {
      if (!voice.settings.loop) break;
      voice.position = std::fmod(voice.position, length);
    }
    const auto index = static_cast<size_t>(voice.position);
    if (step == 1.0 && voice.position == static_cast<double>(index)) {
      // At the clip's own speed from a whole position nothing lies between
      // samples: up to the clip's end they are added at volume, the same sums
      // as interpolating by a fraction of 0, without its checks.
      const size_t run = std::min(count - k, samples.size() - index);
      for (size_t i = 0; i < run; ++i) {
        const float value = volume * samples[index + i];
        block_[k + i] += value;
        peak = std::max(peak, std::abs(value));
      }
      voice.position += static_cast<double>(run);
      k += run;
      continue;
    }
    const float fraction = static_cast<float>(voice.position - static_cast<double>(index));
    const float next = index + 1 < samples.size() ? samples[index + 1] : (voice.settings.loop ? samples[0] : 0.0f);
    const float value = volume * (samples[index] + fraction * (next - samples[index]));
    block_[k++] += value;
    peak = std::max(peak, std::abs(value));
    voice.position += step;
  }
  if (peak > 0.0f) {
    if (soundingCount_ == sounding_.size()) sounding_.emplace_back();
    Sounding& heard = sounding_[soundingCount_++];
    heard.name.assign(voice.name);
    heard.peak = peak;
  }
  return voice.settings.loop || voice.position < length;
}

void AudioMixer::mixFrame(double dt) {
  sampleDebt_ += std::max(0.0, dt) * SampleRate;
  // The slack keeps sums of frame lengths that should make whole samples from
  // falling a hair short of them.
  const auto count = static_cast<size_t>(sampleDebt_ + 1e-6);
  sampleDebt_ = std::max(0.0, sampleDebt_ - static_cast<double>(count));
  block_.assign(count, 0.0f);
  soundingCount_ = 0;
  samplesMixed_ += count;
  if (paused_) return;
  std::erase_if(voices_, [this](Voice& voice) { return !mixVoice(voice); });
  const float gain = muted_ ? 0.0f : masterVolume_;
  for (float& out : block_) out = gain * std::tanh(out);
}

}  // namespace engine
