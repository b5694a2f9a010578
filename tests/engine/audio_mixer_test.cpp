// The engine's mixer through frames: what audio sources put into each frame's
// block (from the frame they start in, not before), volume, pitch, looping,
// stopping, the voice limit, master volume, mute and pause; the mixer's runs
// of samples against a mix made one sample at a time; the soft limit's curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/audio_source.h"
#include "engine/engine.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::Engine;

constexpr double Frame = 1.0 / 60.0;
constexpr size_t SamplesPerFrame = AudioMixer::SampleRate / 60;  // 800
// How far the soft limit may lie from tanh.
constexpr float LimitTolerance = 4e-7f;

float peak(const std::vector<float>& block) {
  float most = 0.0f;
  for (float sample : block) most = std::max(most, std::abs(sample));
  return most;
}

// A constant clip of `samples` samples at `level`.
AudioClip flat(const char* name, size_t samples, float level) {
  return AudioClip::of(name, std::vector<float>(samples, level));
}

class AudioMixerTest : public ::testing::Test {
 protected:
  AudioSource& addSource(AudioClip clip) {
    AudioSource& source = engine.createObject(clip.name).addComponent<AudioSource>();
    source.clip = std::move(clip);
    return source;
  }
  const std::vector<float>& block() { return engine.audio().block(); }
  Engine engine;
};

TEST_F(AudioMixerTest, ASoundIsInTheBlockOfTheFrameItStartsAndSilenceBefore) {
  AudioSource& boom = addSource(flat("boom", 4 * SamplesPerFrame, 0.5f));
  for (int i = 0; i < 3; ++i) {
    engine.step(Frame);
    EXPECT_EQ(block().size(), SamplesPerFrame);
    EXPECT_EQ(peak(block()), 0.0f) << "frame " << i;
    EXPECT_TRUE(engine.audio().sounding().empty());
  }
  boom.play();
  engine.step(Frame);
  // From the block's first sample; the soft limit shapes the level.
  EXPECT_NEAR(block().front(), std::tanh(0.5f), LimitTolerance);
  ASSERT_EQ(engine.audio().sounding().size(), 1u);
  EXPECT_EQ(engine.audio().sounding()[0].name, "boom");
  // Four frames long: the fifth frame after the start is silent again.
  for (int i = 0; i < 3; ++i) engine.step(Frame);
  EXPECT_GT(peak(block()), 0.0f);
  engine.step(Frame);
  EXPECT_EQ(peak(block()), 0.0f);
  EXPECT_EQ(engine.audio().voices(), 0u);
}

TEST_F(AudioMixerTest, VolumePitchLoopAndStop) {
  struct Case {
    const char* what;
    float volume, pitch;
    bool loop;
    int framesHeard;  // of 10, for a clip two frames long
  };
  for (const Case& c : {Case{"plain", 1.0f, 1.0f, false, 2}, Case{"quiet", 0.25f, 1.0f, false, 2},
                        Case{"double speed", 1.0f, 2.0f, false, 1}, Case{"half speed", 1.0f, 0.5f, false, 4},
                        Case{"loop", 1.0f, 1.0f, true, 10}}) {
    SCOPED_TRACE(c.what);
    AudioSource& source = addSource(flat(c.what, 2 * SamplesPerFrame, 0.4f));
    source.volume = c.volume;
    source.pitch = c.pitch;
    source.loop = c.loop;
    source.play();
    int heard = 0;
    for (int i = 0; i < 10; ++i) {
      engine.step(Frame);
      if (peak(block()) > 0.0f) {
        ++heard;
        EXPECT_NEAR(peak(block()), std::tanh(0.4f * c.volume), 1e-4f);
      }
    }
    EXPECT_EQ(heard, c.framesHeard);
    source.stop();
    engine.step(Frame);
    EXPECT_EQ(peak(block()), 0.0f);
  }
}

// Every sample of the mix against linear interpolation of the clip at the
// voice's position, for a clip whose samples all differ, across block and
// clip ends: a sample read from the wrong place, or a wrap one off, shows.
TEST_F(AudioMixerTest, EachMixedSampleIsTheClipInterpolatedAtTheVoicesPosition) {
  constexpr size_t ClipLength = 1000;  // not a whole number of frames
  std::vector<float> ramp(ClipLength);
  for (size_t i = 0; i < ClipLength; ++i) ramp[i] = 0.001f * static_cast<float>(i % 500) - 0.2f;
  struct Case {
    const char* what;
    float volume, pitch;
    bool loop;
  };
  for (const Case& c : {Case{"once", 0.5f, 1.0f, false}, Case{"looped", 0.8f, 1.0f, true},
                        Case{"half speed, looped", 1.0f, 0.5f, true}, Case{"faster", 0.7f, 1.25f, false}}) {
    SCOPED_TRACE(c.what);
    AudioSource& source = addSource(AudioClip::of(c.what, ramp));
    source.volume = c.volume;
    source.pitch = c.pitch;
    source.loop = c.loop;
    source.play();
    double position = 0.0;
    for (int frame = 0; frame < 4; ++frame) {
      engine.step(Frame);
      ASSERT_EQ(block().size(), SamplesPerFrame);
      for (size_t n = 0; n < SamplesPerFrame; ++n, position += c.pitch) {
        float expected = 0.0f;
        if (c.loop || position < ClipLength) {
          const double at = std::fmod(position, static_cast<double>(ClipLength));
          const auto index = static_cast<size_t>(at);
          const float next = index + 1 < ClipLength ? ramp[index + 1] : (c.loop ? ramp[0] : 0.0f);
          expected = std::tanh(c.volume * (ramp[index] + static_cast<float>(at - static_cast<double>(index)) *
                                                              (next - ramp[index])));
        }
        ASSERT_NEAR(block()[n], expected, 1e-6f) << "frame " << frame << ", sample " << n;
      }
    }
    source.stop();
    engine.step(Frame);
  }
}

// One voice mixed a sample at a time, every check made on every sample: the
// plain reading of the mix that the mixer's runs must reproduce bit for bit.
struct OneSampleAtATime {
  const std::vector<float>* samples;
  AudioMixer::VoiceSettings settings;
  double position = 0.0;
  bool ended = false;

  void addTo(std::vector<float>& block, float& peak) {
    const std::vector<float>& clip = *samples;
    const double length = static_cast<double>(clip.size());
    const double step = std::max(0.0f, settings.pitch);
    for (float& out : block) {
      if (position >= length) {
        if (!settings.loop) break;
        position = std::fmod(position, length);
      }
      const auto index = static_cast<size_t>(position);
      const float fraction = static_cast<float>(position - static_cast<double>(index));
      const float next = index + 1 < clip.size() ? clip[index + 1] : (settings.loop ? clip[0] : 0.0f);
      const float value = settings.volume * (clip[index] + fraction * (next - clip[index]));
      out += value;
      peak = std::max(peak, std::abs(value));
      position += step;
    }
    ended = !settings.loop && position >= length;
  }
};

// Several voices at once, frames of uneven length, pitch changed while playing
// (a voice left between samples going on at its clip's speed), clips shorter
// than a block and of one sample: the same samples and peaks as the reference.
TEST(AudioMixerRuns, MixTheSameSamplesAsOneSampleAtATime) {
  std::vector<float> ramp(1000);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.00137f * static_cast<float>(i % 433) - 0.3f;
  const std::vector<float> shortClip(ramp.begin() + 100, ramp.begin() + 137);
  const std::vector<float> single{0.45f};
  struct Voice {
    const std::vector<float>* clip;
    AudioMixer::VoiceSettings settings;
    float pitchFromFrameThree;
  };
  struct Case {
    const char* what;
    std::vector<Voice> voices;
  };
  const std::vector<Case> cases{
      {"own speed, looped and once", {{&ramp, {0.5f, 1.0f, true}, 1.0f}, {&ramp, {0.3f, 1.0f, false}, 1.0f}}},
      {"half speed, then own speed between samples", {{&ramp, {0.9f, 0.5f, true}, 1.0f}}},
      {"faster and slower, once", {{&ramp, {0.7f, 1.25f, false}, 0.75f}, {&shortClip, {1.0f, 0.3f, true}, 2.5f}}},
      {"short clips looped through every block", {{&shortClip, {0.6f, 1.0f, true}, 1.0f}, {&single, {0.2f, 1.0f, true}, 0.5f}}},
      {"stopped in place, then going on", {{&ramp, {0.4f, 0.0f, false}, 1.0f}, {&single, {1.0f, 0.7f, false}, 1.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioMixer mixer;
    std::vector<AudioMixer::VoiceId> ids;
    std::vector<OneSampleAtATime> reference;
    for (const Voice& voice : c.voices) {
      ids.push_back(mixer.start("voice", std::make_shared<const std::vector<float>>(*voice.clip), voice.settings));
      reference.push_back({voice.clip, voice.settings});
    }
    for (int frame = 0; frame < 8; ++frame) {
      if (frame == 3) {
        for (size_t v = 0; v < ids.size(); ++v) {
          reference[v].settings.pitch = c.voices[v].pitchFromFrameThree;
          mixer.update(ids[v], reference[v].settings);
        }
      }
      mixer.mixFrame(frame % 2 == 0 ? 1.0 / 60.0 : 1.0 / 57.3);
      std::vector<float> expected(mixer.block().size(), 0.0f);
      std::vector<float> peaks;
      for (OneSampleAtATime& voice : reference) {
        if (voice.ended) continue;
        float peak = 0.0f;
        voice.addTo(expected, peak);
        if (peak > 0.0f) peaks.push_back(peak);
      }
      for (float& out : expected) out = AudioMixer::softLimit(out);
      ASSERT_EQ(mixer.block().size(), expected.size());
      const auto differs = std::mismatch(expected.begin(), expected.end(), mixer.block().begin());
      ASSERT_TRUE(differs.first == expected.end())
          << "frame " << frame << ", sample " << differs.first - expected.begin() << ": " << *differs.second
          << " instead of " << *differs.first;
      ASSERT_EQ(mixer.sounding().size(), peaks.size()) << "frame " << frame;
      for (size_t i = 0; i < peaks.size(); ++i) EXPECT_EQ(mixer.sounding()[i].peak, peaks[i]) << "frame " << frame;
    }
    const auto stillSounding = std::count_if(reference.begin(), reference.end(), [](const auto& v) { return !v.ended; });
    EXPECT_EQ(mixer.voices(), static_cast<size_t>(stillSounding));
  }
}

// A clip that went wrong: its NaN is silence and never the peak, an infinity
// is the peak (the limit holds it at full scale).
TEST(AudioMixerRuns, ANaNInAClipIsNeverItsPeak) {
  constexpr float NaN = std::numeric_limits<float>::quiet_NaN(), Infinity = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::vector<std::pair<size_t, float>> samples;  // over a clip of 0.2
    float peak;
  };
  for (const Case& c : {Case{"a NaN", {{100, NaN}, {500, -0.6f}}, 0.3f}, Case{"NaNs only", {{0, NaN}}, 0.1f},
                        Case{"an infinity and a NaN", {{300, -Infinity}, {301, NaN}}, Infinity}}) {
    SCOPED_TRACE(c.what);
    std::vector<float> clip(SamplesPerFrame, 0.2f);
    for (const auto& [at, value] : c.samples) clip[at] = value;
    AudioMixer mixer;
    mixer.start("broken", std::make_shared<const std::vector<float>>(clip), {0.5f, 1.0f, false});
    mixer.mixFrame(1.0 / 60.0);
    ASSERT_EQ(mixer.sounding().size(), 1u);
    EXPECT_EQ(mixer.sounding()[0].peak, c.peak);
    for (const auto& [at, value] : c.samples) {
      if (std::isnan(value)) {
        EXPECT_EQ(mixer.block()[at], 0.0f) << "sample " << at;
      }
    }
  }
}

// The curve against tanh over the whole range it bends in and beyond, and
// what no input may make of it: more than full scale, or a NaN.
TEST(AudioMixerSoftLimit, FollowsTanhAndNeverPassesFullScale) {
  double worst = 0.0;
  for (int i = -200000; i <= 200000; ++i) {
    const float sum = 12.0f * static_cast<float>(i) / 200000.0f;
    const float limited = AudioMixer::softLimit(sum);
    worst = std::max(worst, std::abs(static_cast<double>(limited) - std::tanh(static_cast<double>(sum))));
    ASSERT_EQ(AudioMixer::softLimit(-sum), -limited) << sum;
    ASSERT_LE(std::abs(limited), 1.0f) << sum;
  }
  EXPECT_LE(worst, LimitTolerance);
  // Tiny sums pass almost unchanged: quiet sounds keep their detail.
  for (float tiny : {1e-30f, 1e-12f, 1e-6f, 1e-3f}) EXPECT_NEAR(AudioMixer::softLimit(tiny), tiny, 1e-6f * tiny);
  constexpr float Huge = std::numeric_limits<float>::max(), Infinite = std::numeric_limits<float>::infinity();
  for (float loud : {10.0f, 1e6f, Huge, Infinite}) {
    EXPECT_EQ(AudioMixer::softLimit(loud), 1.0f) << loud;
    EXPECT_EQ(AudioMixer::softLimit(-loud), -1.0f) << loud;
  }
  EXPECT_EQ(AudioMixer::softLimit(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

// Loud voices together bend toward full scale instead of clipping; a NaN in
// one clip silences only the samples it reaches, and raises no peak.
TEST(AudioMixerSoftLimit, ShapesTheSumOfVoices) {
  AudioMixer mixer;
  const std::vector<float> loud(SamplesPerFrame, 0.9f);
  std::vector<float> spoiled(SamplesPerFrame, -0.25f);
  spoiled[10] = std::numeric_limits<float>::quiet_NaN();
  for (int i = 0; i < 3; ++i) mixer.start("loud", std::make_shared<const std::vector<float>>(loud), {});
  mixer.start("spoiled", std::make_shared<const std::vector<float>>(spoiled), {});
  mixer.mixFrame(Frame);
  const std::vector<float>& out = mixer.block();
  ASSERT_EQ(out.size(), SamplesPerFrame);
  const float sum = 3 * 0.9f - 0.25f;  // 2.45: a hard clip would give 1
  EXPECT_NEAR(out[0], std::tanh(sum), LimitTolerance);
  EXPECT_LT(out[0], 1.0f);
  EXPECT_EQ(out[10], 0.0f);
  EXPECT_EQ(out[11], out[0]);
  ASSERT_EQ(mixer.sounding().size(), 4u);
  EXPECT_EQ(mixer.sounding()[3].name, "spoiled");
  EXPECT_EQ(mixer.sounding()[3].peak, 0.25f);
}

// A source passes its volume to its voice each frame while it plays, among
// other voices that start and end around it.
TEST_F(AudioMixerTest, VolumeChangesReachTheVoiceWhileItPlays) {
  AudioSource& hum = addSource(flat("hum", SamplesPerFrame, 0.4f));
  hum.loop = true;
  AudioSource& blip = addSource(flat("blip", SamplesPerFrame / 2, 0.1f));
  AudioSource& late = addSource(flat("late", 4 * SamplesPerFrame, 0.2f));
  hum.play();
  blip.play();
  struct Step {
    float humVolume;
    float expected;  // the block's peak: the voices add up
  };
  for (const auto& [volume, expected] : {Step{1.0f, std::tanh(0.5f)}, Step{0.5f, std::tanh(0.2f)},
                                         Step{0.25f, std::tanh(0.3f)}, Step{1.0f, std::tanh(0.6f)}}) {
    hum.volume = volume;
    if (volume == 0.25f) late.play();
    engine.step(Frame);
    EXPECT_NEAR(peak(block()), expected, 1e-6f) << "hum at volume " << volume;
  }
}

TEST_F(AudioMixerTest, PlayingAgainStartsOverAndDisablingStops) {
  AudioSource& source = addSource(flat("again", 3 * SamplesPerFrame, 0.3f));
  source.play();
  engine.step(Frame);
  engine.step(Frame);
  source.play();  // one voice, from the start: heard three more frames
  int heard = 0;
  for (int i = 0; i < 6; ++i) {
    engine.step(Frame);
    EXPECT_LE(engine.audio().voices(), 1u);
    if (peak(block()) > 0.0f) ++heard;
  }
  EXPECT_EQ(heard, 3);
  source.loop = true;
  source.play();
  engine.step(Frame);
  source.setEnabled(false);
  engine.step(Frame);
  EXPECT_EQ(peak(block()), 0.0f);
  EXPECT_EQ(engine.audio().voices(), 0u);
}

TEST_F(AudioMixerTest, MasterVolumeMuteAndPauseApplyToEverything) {
  AudioSource& music = addSource(flat("music", SamplesPerFrame, 0.5f));
  music.loop = true;
  music.play();
  engine.step(Frame);
  const float full = peak(block());
  engine.audio().setMasterVolume(0.5f);
  engine.step(Frame);
  EXPECT_FLOAT_EQ(peak(block()), full * 0.5f);
  engine.audio().setMuted(true);
  engine.step(Frame);
  EXPECT_EQ(peak(block()), 0.0f);
  EXPECT_EQ(engine.audio().sounding().size(), 1u);  // still playing, only not heard
  engine.audio().setMuted(false);
  engine.audio().setPaused(true);
  engine.step(Frame);
  EXPECT_EQ(peak(block()), 0.0f);
  EXPECT_TRUE(engine.audio().sounding().empty());
  engine.audio().setPaused(false);
  engine.step(Frame);
  EXPECT_FLOAT_EQ(peak(block()), full * 0.5f);
}

TEST_F(AudioMixerTest, BeyondTheVoiceLimitTheOldestGivesWay) {
  std::vector<AudioSource*> sources;
  for (size_t i = 0; i <= AudioMixer::MaxVoices; ++i) {
    sources.push_back(&addSource(flat(i == 0 ? "first" : "later", 10 * SamplesPerFrame, 0.01f)));
    sources.back()->play();
  }
  engine.step(Frame);
  EXPECT_EQ(engine.audio().voices(), AudioMixer::MaxVoices);
  const auto& sounding = engine.audio().sounding();
  EXPECT_TRUE(std::none_of(sounding.begin(), sounding.end(), [](const auto& each) { return each.name == "first"; }));
}

TEST_F(AudioMixerTest, FramesOfAnyLengthAddUpToTheSampleRate) {
  size_t total = 0;
  for (int i = 0; i < 70; ++i) {
    engine.step(1.0 / 70.0);
    total += block().size();
  }
  EXPECT_EQ(total, static_cast<size_t>(AudioMixer::SampleRate));
}

}  // namespace
