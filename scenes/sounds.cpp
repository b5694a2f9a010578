// Synthesis of the game's clips. Loops use frequencies with whole cycles in
// the loop's length so they join without a click; noise comes from a fixed
// seed of our own, so the engine's random sequence is left alone.
#include "scenes/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace sounds {

namespace {

constexpr double Rate = engine::AudioMixer::SampleRate;
constexpr double Pi = 3.14159265358979323846;

class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

// A one-pole low-pass filter with a cutoff that may change per sample.
class LowPass {
 public:
  float operator()(float in, double cutoff) {
    const double a = 1.0 - std::exp(-2.0 * Pi * cutoff / Rate);
    value_ += static_cast<float>(a) * (in - value_);
    return value_;
  }

 private:
  float value_ = 0.0f;
};

std::vector<float> render(double seconds, const std::function<float(double t, size_t i)>& sample) {
  std::vector<float> out(static_cast<size_t>(seconds * Rate));
  for (size_t i = 0; i < out.size(); ++i) out[i] = sample(static_cast<double>(i) / Rate, i);
  return out;
}

float sine(double phase) { return static_cast<float>(std::sin(2.0 * Pi * phase)); }
// A softened square: odd harmonics up to the fifth.
float square(double phase) { return 0.8f * (sine(phase) + sine(3 * phase) / 3.0f + sine(5 * phase) / 5.0f); }
float decay(double t, double seconds) { return static_cast<float>(std::exp(-t / seconds)); }
// Rises over `attack` seconds, then falls to 0 at `length`.
float envelope(double t, double attack, double length) {
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::max(0.0, 1.0 - (t - attack) / (length - attack)));
}
double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Each clip once per process; scenes are built many times.
engine::AudioClip cached(const std::string& name, const std::function<std::vector<float>()>& make) {
  static std::mutex mutex;
  static std::map<std::string, engine::AudioClip> clips;
  std::lock_guard lock(mutex);
  auto found = clips.find(name);
  if (found == clips.end()) found = clips.emplace(name, engine::AudioClip::of(name, make())).first;
  return found->second;
}

std::vector<float> flyby(double seconds, double fromHz, double toHz, uint32_t seed) {
  Noise noise(seed);
  LowPass filter;
  double phase = 0.0;
  return render(seconds, [&, seconds](double t, size_t) {
    const double u = t / seconds;
    const double swell = std::sin(Pi * u);
    phase += (fromHz + (toHz - fromHz) * u) / Rate;
    const float rush = filter(noise.next(), 600.0 + 2400.0 * swell);
    return static_cast<float>(swell * swell) * (0.55f * rush + 0.25f * sine(phase));
  });
}

std::vector<float> explosion(double seconds, double cutoff, double delay, float loudness, uint32_t seed) {
  Noise noise(seed);
  LowPass filter, body;
  return render(seconds, [&](double t, size_t) {
    if (t < delay) return 0.0f;
    const double s = t - delay;
    const float crack = filter(noise.next(), cutoff * decay(s, 0.35) + 80.0);
    const float rumble = body(noise.next(), 120.0) * 3.0f;
    const float thump = sine(45.0 * s) * decay(s, 0.25);
    return loudness * std::min(1.0f, static_cast<float>(s / 0.004)) *
           (decay(s, 0.5) * (0.9f * crack + 0.5f * thump) + 0.4f * rumble * decay(s, 0.9));
  });
}

// Notes one after another, each `step` seconds, as soft squares.
std::vector<float> jingle(const std::vector<int>& notes, double step, double tail) {
  const double seconds = step * static_cast<double>(notes.size()) + tail;
  return render(seconds, [&, seconds](double t, size_t) {
    float out = 0.0f;
    for (size_t n = 0; n < notes.size(); ++n) {
      const double s = t - step * static_cast<double>(n);
      if (s < 0.0) break;
      const double hold = n + 1 == notes.size() ? seconds - step * static_cast<double>(n) : step * 1.5;
      if (s > hold) continue;
      out += 0.3f * square(midi(notes[n]) * s) * decay(s, hold * 0.5) * std::min(1.0f, static_cast<float>(s / 0.01));
    }
    return out;
  });
}

}  // namespace

engine::AudioClip engineHum() {
  return cached("engine_hum", [] {
    // Two seconds: 70 Hz and its partials, and a throb at 3 Hz, all whole cycles.
    return render(2.0, [](double t, size_t) {
      const float throb = 0.85f + 0.15f * sine(3.0 * t);
      return throb * (0.22f * sine(70.0 * t) + 0.12f * sine(140.0 * t) + 0.06f * sine(210.0 * t) +
                      0.03f * sine(1130.0 * t));
    });
  });
}

engine::AudioClip flybyHigh() { return cached("flyby_high", [] { return flyby(2.0, 950.0, 520.0, 11u); }); }
engine::AudioClip flybyLow() { return cached("flyby_low", [] { return flyby(2.5, 520.0, 260.0, 12u); }); }

engine::AudioClip missileLaunch() {
  return cached("missile_launch", [] {
    Noise noise(21u);
    LowPass filter;
    double phase = 0.0;
    return render(1.0, [&](double t, size_t) {
      phase += (400.0 + 1800.0 * t) / Rate;
      const float hiss = filter(noise.next(), 5000.0 * decay(t, 0.4) + 300.0);
      return envelope(t, 0.01, 1.0) * (0.6f * hiss + 0.2f * sine(phase) * decay(t, 0.3));
    });
  });
}

engine::AudioClip explosionNear() {
  return cached("explosion_near", [] { return explosion(2.0, 6000.0, 0.0, 1.0f, 31u); });
}
engine::AudioClip explosionFar() {
  // Farther away: duller, later and softer.
  return cached("explosion_far", [] { return explosion(2.5, 1500.0, 0.12, 0.6f, 32u); });
}

engine::AudioClip evadeRoll() {
  return cached("evade_roll", [] {
    Noise noise(41u);
    LowPass filter;
    return render(1.0, [&](double t, size_t) {
      const double swell = std::sin(Pi * t);
      return static_cast<float>(swell) * 0.6f * filter(noise.next(), 400.0 + 3500.0 * swell);
    });
  });
}

engine::AudioClip lock() {
  return cached("lock", [] {
    return render(0.16, [](double t, size_t) {
      const bool on = t < 0.06 || (t > 0.09 && t < 0.15);
      return on ? 0.25f * square(1320.0 * t) : 0.0f;
    });
  });
}

engine::AudioClip hit() {
  return cached("hit", [] {
    Noise noise(51u);
    LowPass filter;
    return render(0.7, [&](double t, size_t) {
      const float crunch = std::clamp(3.0f * filter(noise.next(), 2500.0), -1.0f, 1.0f);
      return decay(t, 0.18) * (0.5f * crunch + 0.6f * sine(60.0 * t - 30.0 * t * t));
    });
  });
}

engine::AudioClip missileWarning() {
  return cached("missile_warning", [] {
    // Half a second: a 0.15 s beep at 880 Hz (whole cycles), then quiet.
    return render(0.5, [](double t, size_t) { return t < 0.15 ? 0.22f * square(880.0 * t) : 0.0f; });
  });
}

engine::AudioClip missionStart() {
  return cached("mission_start", [] { return jingle({60, 64, 67, 72}, 0.14, 0.6); });
}
engine::AudioClip missionEnd() {
  return cached("mission_end", [] { return jingle({67, 72, 76, 79, 76, 79, 84}, 0.16, 1.0); });
}
engine::AudioClip newRecord() {
  return cached("new_record", [] { return jingle({72, 76, 79, 84, 79, 84, 88, 91}, 0.1, 0.9); });
}

engine::AudioClip music() {
  return cached("music", [] {
    // Four bars of 2 s (A minor, F, C, G) at 120 beats a minute: a bass on
    // the beat and an arpeggio in eighths, with whole-bar loop.
    const int roots[] = {57, 53, 48, 55};
    const int thirds[] = {3, 4, 4, 4};
    return render(8.0, [&](double t, size_t) {
      const int bar = std::min(3, static_cast<int>(t / 2.0));
      const double inBar = t - 2.0 * bar;
      const double beat = std::fmod(inBar, 0.5);
      const double eighth = std::fmod(inBar, 0.25);
      const int step = static_cast<int>(inBar / 0.25) % 4;
      const int chord[] = {0, thirds[bar], 7, 12};
      const float bass = 0.22f * sine(midi(roots[bar] - 12) * t) * decay(beat, 0.3);
      const float arp = 0.09f * square(midi(roots[bar] + 12 + chord[step]) * t) * decay(eighth, 0.09);
      const float pad = 0.04f * (sine(midi(roots[bar]) * t) + sine(midi(roots[bar] + thirds[bar]) * t) +
                                 sine(midi(roots[bar] + 7) * t));
      return bass + arp + pad;
    });
  });
}

}  // namespace sounds
