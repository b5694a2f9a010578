// Voice bookkeeping and the per-frame mix: linear interpolation between
// samples for pitch, a soft limit on the sum so many voices do not clip hard.
// Each voice is added in runs that need no per-sample checks; only a clip's
// last sample and its wrap are taken one at a time.
#include "engine/audio_mixer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

AudioMixer::VoiceId AudioMixer::start(std::string name, AudioSamples samples, VoiceSettings settings) {
  if (!samples || samples->empty()) return 0;
  if (voices_.size() >= MaxVoices) voices_.erase(voices_.begin());
  const VoiceId id = nextId_++;
  voices_.push_back({id, std::move(name), std::move(samples), settings, 0.0});
  return id;
}

// Voices are only appended, with ever larger ids, and only erased, so the
// list stays sorted by id: every playing source asks for its voice each frame.
size_t AudioMixer::indexOf(VoiceId voice) const {
  const auto at = std::lower_bound(voices_.begin(), voices_.end(), voice,
                                   [](const Voice& each, VoiceId id) { return each.id < id; });
  return at != voices_.end() && at->id == voice ? static_cast<size_t>(at - voices_.begin()) : voices_.size();
}

void AudioMixer::stop(VoiceId voice) {
  const size_t index = indexOf(voice);
  if (index < voices_.size()) voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool AudioMixer::update(VoiceId voice, VoiceSettings settings) {
  const size_t index = indexOf(voice);
  if (index == voices_.size()) return false;
  voices_[index].settings = settings;
  return true;
}

bool AudioMixer::playing(VoiceId voice) const { return indexOf(voice) < voices_.size(); }

void AudioMixer::setMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.0f, 1.0f); }

namespace {

// The two loops over every sample of a frame (each voice's add, the soft
// limit) are built twice on x86-64, for the baseline and for AVX2, and the
// loader picks the one the processor runs: twice the samples per instruction,
// and an integer maximum in one. The same sums and bits either way: every
// step is a separate IEEE operation (no fused multiply-adds under ISO C++).
#if defined(__x86_64__)
#define KIVO_EVERY_SAMPLE [[gnu::target_clones("avx2", "default")]]
#else
#define KIVO_EVERY_SAMPLE
#endif

// The largest magnitude of volume × in, NaNs left out, as the magnitude's
// bits, which order as the magnitudes do.
int32_t largestMagnitude(const float* in, size_t count, float volume) {
  constexpr int32_t Magnitude = 0x7fffffff, Infinity = 0x7f800000;
  int32_t most = 0;
  for (size_t i = 0; i < count; ++i) {
    const int32_t bits = std::bit_cast<int32_t>(volume * in[i]) & Magnitude;
    most = std::max(most, bits > Infinity ? 0 : bits);
  }
  return most;
}

// Adds volume × in to out and returns the largest magnitude added, or peak if
// larger. An integer maximum of the magnitudes' bits vectorises where a float
// one may not. A NaN never raises the peak, as std::max(peak, NaN) does not:
// one shows as bits beyond infinity's, and only then is the largest number
// looked for again without it, so the loop over every sample needs no test.
KIVO_EVERY_SAMPLE float addScaled(float* __restrict out, const float* __restrict in, size_t count, float volume,
                                   float peak) {
  constexpr int32_t Magnitude = 0x7fffffff, Infinity = 0x7f800000;
  int32_t most = 0;
#pragma GCC unroll 2
  for (size_t i = 0; i < count; ++i) {
    const float value = volume * in[i];
    out[i] += value;
    most = std::max(most, std::bit_cast<int32_t>(value) & Magnitude);
  }
  if (most > Infinity) most = largestMagnitude(in, count, volume);
  return std::bit_cast<float>(std::max(std::bit_cast<int32_t>(peak), most));
}

// Adds the interpolated clip while the next sample lies inside it (no wrap, no
// end to check); returns how many samples of out it filled.
size_t addInterpolated(std::span<float> out, const std::vector<float>& samples, double& position, double step,
                       float volume, float& peak) {
  const double lastStart = static_cast<double>(samples.size() - 1);
  size_t k = 0;
  for (; k < out.size() && position < lastStart; ++k) {
    const auto index = static_cast<size_t>(position);
    const float fraction = static_cast<float>(position - static_cast<double>(index));
    const float value = volume * (samples[index] + fraction * (samples[index + 1] - samples[index]));
    out[k] += value;
    peak = std::max(peak, std::abs(value));
    position += step;
  }
  return k;
}

// A rational fit of tanh on 0 … 9, x·P(x²)/Q(x²) with relative error 2e-8
// before float rounding; beyond 9 tanh is 1 in float. The curve is odd, so it
// is taken of the magnitude and the sign put back. Bounds and NaN go through
// the bits as integers, as in addScaled: float compares keep the loop from
// vectorising (they may trap), and the libm call took a third of a busy frame.
float limited(float sum) {
  constexpr int32_t Magnitude = 0x7fffffff, Infinity = 0x7f800000;
  constexpr int32_t Knee = std::bit_cast<int32_t>(9.0f), One = std::bit_cast<int32_t>(1.0f);
  constexpr float P0 = 0.99999997953973141f, P1 = 0.1338100868065608f, P2 = 0.0034955674617669122f,
                  P3 = 2.0608720364519163e-5f, P4 = 1.3354116053304573e-8f;
  constexpr float Q1 = 0.46714324291748301f, Q2 = 0.025876904940612029f, Q3 = 0.00032856000925910747f,
                  Q4 = 7.7763445154135192e-7f;
  const int32_t bits = std::bit_cast<int32_t>(sum);
  const int32_t magnitude = bits & Magnitude;
  // A NaN is taken as silence: it would otherwise reach the device. (A mask,
  // not a select, which the compiler turns into a branch here.)
  const int32_t number = -static_cast<int32_t>(magnitude <= Infinity);
  const float x = std::bit_cast<float>(std::min(magnitude, Knee) & number);
  const float s = x * x;
  const float p = x * (P0 + s * (P1 + s * (P2 + s * (P3 + s * P4))));
  const float q = 1.0f + s * (Q1 + s * (Q2 + s * (Q3 + s * Q4)));
  // Float rounding may put the curve a hair past 1 near the knee.
  return std::bit_cast<float>(std::min(std::bit_cast<int32_t>(p / q), One) | (bits & ~Magnitude));
}

// The block through the soft limit, then the master volume.
KIVO_EVERY_SAMPLE void limitBlock(float* block, size_t count, float gain) {
  for (size_t i = 0; i < count; ++i) block[i] = gain * limited(block[i]);
}

}  // namespace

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
      // as interpolating by a fraction of 0.
      const size_t run = std::min(count - k, samples.size() - index);
      peak = addScaled(block_.data() + k, samples.data() + index, run, volume, peak);
      voice.position += static_cast<double>(run);
      k += run;
      continue;
    }
    const size_t run = addInterpolated(std::span(block_).subspan(k), samples, voice.position, step, volume, peak);
    k += run;
    if (run != 0) continue;
    // From within the clip's last sample: it leads to the first again, or to silence.
    const float next = voice.settings.loop ? samples[0] : 0.0f;
    const float value = volume * (samples[index] + static_cast<float>(voice.position - static_cast<double>(index)) *
                                                       (next - samples[index]));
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

// Out of line for its callers; the block's loop takes the inline one (a
// program linked against the engine may not replace that).
float AudioMixer::softLimit(float sum) { return limited(sum); }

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
  limitBlock(block_.data(), block_.size(), gain);
}

}  // namespace engine
