// Audio sources and particle systems through frames: play, stop and
// is-playing by game time, looping, activation, and what they publish.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/audio_source.h"
#include "engine/engine.h"
#include "tests/engine/recording_state_writer.h"
#include "engine/particle_system.h"

namespace {

using engine::AudioSource;
using engine::Engine;
using engine::ParticleSystem;

// Sixty steps of this length make one second of game time, so the frame counts below are seconds
// times 60.
constexpr double Frame = 1.0 / 60.0;

class AudioParticlesTest : public ::testing::Test {
 protected:
  // The scene builder fills both pointers, so they are usable only once the scene has been loaded.
  // The shortened effect, 0.5 s without looping, makes its end reachable within 30 frames.
  void SetUp() override {
    engine.addScene("S", [this](Engine& e) {
      engine::SceneObject& object = e.createObject("Enemy");
      source = &object.addComponent<AudioSource>();
      source->clip = {"Flyby", 1.0};
      particles = &object.addComponent<ParticleSystem>();
      particles->duration = 0.5;
      particles->loop = false;
    });
    engine.loadSceneNow(0);
    engine.step(Frame);
  }

  // Steps frames and counts those after which the predicate holds.
  template <class Predicate>
  int framesWhile(int frames, Predicate holds) {
    int count = 0;
    for (int i = 0; i < frames; ++i) {
      engine.step(Frame);
      // The predicate is asked after the step, so something that ends in frame n adds n - 1 to the
      // count.
      if (holds()) ++count;
    }
    return count;
  }

  Engine engine;
  // Both pointers refer to components on the scene's object and own nothing. They stay null until
  // SetUp loads the scene.
  AudioSource* source = nullptr;
  ParticleSystem* particles = nullptr;
};

TEST_F(AudioParticlesTest, AClipPlaysForItsLengthOfGameTime) {
  EXPECT_FALSE(source->isPlaying());
  source->play();
  EXPECT_TRUE(source->isPlaying());
  // One second at 60 frames per second: playing after 59 more frames, over after the 60th.
  EXPECT_EQ(framesWhile(59, [&] { return source->isPlaying(); }), 59);
  engine.step(Frame);
  EXPECT_FALSE(source->isPlaying());

  // Playing again starts the clip from its beginning.
  source->play();
  // The constant predicate makes this a plain wait of 40 frames. Without a restart the clip would
  // have only 20 frames left, so the 59 counted below prove that play began it again.
  framesWhile(40, [] { return true; });
  source->play();
  EXPECT_EQ(framesWhile(59, [&] { return source->isPlaying(); }), 59);
  // The restart in the middle of the clip counts as a play of its own, beside the two starts from
  // silence.
  EXPECT_EQ(source->timesPlayed(), 3);

  // Time scale stretches the clip along with game time.
  engine.clock().setTimeScale(0.5);
  source->play();
  // At half speed a step adds 1/120 s of game time, so the one second clip ends in the 120th frame
  // and is heard after the 119 before it.
  EXPECT_EQ(framesWhile(120, [&] { return source->isPlaying(); }), 119);
}

TEST_F(AudioParticlesTest, ALoopingClipPlaysUntilStoppedOrDeactivated) {
  source->loop = true;
  source->play();
  // Ten times the clip's length, so the loop must have wrapped repeatedly.
  EXPECT_EQ(framesWhile(600, [&] { return source->isPlaying(); }), 600);
  source->stop();
  EXPECT_FALSE(source->isPlaying());

  source->play();
  source->sceneObject().setActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->play();  // an inactive source stays silent
  EXPECT_FALSE(source->isPlaying());
  source->sceneObject().setActive(true);
  // Activation does not resume a looping clip that deactivation cut off; it needs a new call to
  // play.
  EXPECT_FALSE(source->isPlaying());

  // Here the object is active and the component alone is disabled, which is enough to refuse play.
  source->setEnabled(false);
  source->play();
  EXPECT_FALSE(source->isPlaying());
  // Of the four calls to play, the one on the inactive object and the one on the disabled source
  // are not counted.
  EXPECT_EQ(source->timesPlayed(), 2);
}

TEST_F(AudioParticlesTest, AParticleSystemEmitsForItsDurationAndPlayingOnDoesNotRestart) {
  particles->play();
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_DOUBLE_EQ(particles->age(), 0.0);
  engine.step(Frame);
  engine.step(Frame);
  particles->play();  // already playing: carries on
  EXPECT_NEAR(particles->age(), 2 * Frame, 1e-9);
  // Two of the 30 frames are already spent, so it still plays after frames 3 to 29, which is 27
  // frames, and ends in the 30th. A restart by the second play would have given 29.
  EXPECT_EQ(framesWhile(30, [&] { return particles->isPlaying(); }), 27);  // 0.5 s is 30 frames
  EXPECT_DOUBLE_EQ(particles->age(), 0.0);

  // Once over, play starts it again.
  particles->play();
  EXPECT_EQ(framesWhile(29, [&] { return particles->isPlaying(); }), 29);
  particles->stop();
  EXPECT_FALSE(particles->isPlaying());

  particles->loop = true;
  particles->play();
  EXPECT_EQ(framesWhile(300, [&] { return particles->isPlaying(); }), 300);
  // Looping does not wrap the age: after ten durations of 0.5 s it reads 5 s.
  EXPECT_NEAR(particles->age(), 300 * Frame, 1e-6);
  particles->sceneObject().setActive(false);
  EXPECT_FALSE(particles->isPlaying());
}

TEST_F(AudioParticlesTest, PlayOnAwakeStartsOnEveryActivation) {
  particles->playOnAwake = true;
  EXPECT_FALSE(particles->isPlaying());  // set after it came to life
  engine::SceneObject& object = particles->sceneObject();
  object.setActive(false);
  object.setActive(true);
  EXPECT_TRUE(particles->isPlaying());
  // Sixty frames outlast the 0.5 s duration, so the next activation has to start the effect from
  // rest.
  framesWhile(60, [] { return true; });
  EXPECT_FALSE(particles->isPlaying());
  object.setActive(false);
  object.setActive(true);
  EXPECT_TRUE(particles->isPlaying());
}

TEST_F(AudioParticlesTest, PlayingIsPublishedAsRunTimeStateBesideTheSettings) {
  source->play();
  particles->play();
  // Both components publish fields of the same name, such as isPlaying, so each gets its own
  // writer.
  engine_test::RecordingStateWriter audio, effect;
  source->publishState(audio);
  particles->publishState(effect);
  EXPECT_EQ(audio.fields.at("enabled").value, "true");
  EXPECT_EQ(audio.fields.at("clip").value, "Flyby");
  EXPECT_EQ(audio.fields.at("clip").access, engine::FieldAccess::Setting);
  EXPECT_EQ(audio.fields.at("isPlaying").value, "true");
  EXPECT_EQ(audio.fields.at("isPlaying").access, engine::FieldAccess::ReadOnly);
  EXPECT_EQ(effect.fields.at("loop").value, "false");
  EXPECT_EQ(effect.fields.at("isPlaying").access, engine::FieldAccess::ReadOnly);

  // One second of frames brings the clip to its end, and a fresh writer shows the state at that
  // moment.
  framesWhile(60, [] { return true; });
  engine_test::RecordingStateWriter later;
  source->publishState(later);
  EXPECT_EQ(later.fields.at("isPlaying").value, "false");
}

}  // namespace
