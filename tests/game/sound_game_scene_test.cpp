// The game scene's sound, heard in the engine's mix frame by frame: the
// engine loop and the music from the start, and an explosion's clip in the
// mix from the very frame it goes off, never before.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio_source.h"
#include "game/explosion.h"
#include "tests/game/game_fixture.h"

namespace {

using namespace game_keys;

bool heard(const engine::Engine& engine, const std::string& prefix) {
  const auto& sounding = engine.audio().sounding();
  return std::any_of(sounding.begin(), sounding.end(),
                     [&](const auto& each) { return each.name.rfind(prefix, 0) == 0 && each.peak > 0.0f; });
}

// Whether an explosion of the pool has started a sound by now.
bool explosionSounded(const engine::Engine& engine) {
  for (const Explosion* explosion : engine.findAll<Explosion>()) {
    for (const auto& source : explosion->m_explosionAudio) {
      if (source && source->timesPlayed() > 0) return true;
    }
  }
  return false;
}

class GameSoundTest : public GameFixture {};

TEST_F(GameSoundTest, AnExplosionIsInTheMixFromItsFrameAndSilentBefore) {
  loadScene(GAME_SCENE_INDEX);
  step();
  EXPECT_TRUE(heard(engine, "music"));
  EXPECT_TRUE(heard(engine, "engine_hum"));
  // Fire at whatever crosses the crosshair until something explodes.
  int frame = 0;
  bool exploded = false;
  for (; frame < 64 * 60 && !exploded; ++frame) {
    if (frame % 16 == 0) press(0, P);
    if (frame % 16 == 1) release(0, P);
    step();
    exploded = explosionSounded(engine);
    EXPECT_EQ(heard(engine, "explosion"), exploded) << "frame " << frame;
  }
  ASSERT_TRUE(exploded) << "no hit in a minute of play";
}

}  // namespace
