// The game's sounds, synthesised in code: each clip is built once per process
// from oscillators, filtered noise and envelopes, so nothing opaque is checked
// in. Mono at the mixer's sample rate.
#pragma once

#include "engine/audio_source.h"

namespace sounds {

engine::AudioClip engineHum();       // the aircraft's engine, a seamless loop
engine::AudioClip flybyHigh();       // an enemy passing close, falling in pitch
engine::AudioClip flybyLow();
engine::AudioClip missileLaunch();
engine::AudioClip explosionNear();
engine::AudioClip explosionFar();
engine::AudioClip evadeRoll();
engine::AudioClip lock();            // an enemy locked
engine::AudioClip hit();             // the aircraft hit by a missile
engine::AudioClip missileWarning();  // an enemy missile closing in, a loop
engine::AudioClip missionStart();
engine::AudioClip missionEnd();
engine::AudioClip newRecord();
engine::AudioClip music();           // the title and mission music, a seamless loop

}  // namespace sounds
