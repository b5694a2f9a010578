// CombatSounds: the sounds of events the game's own components leave silent:
// a missile leaving the aircraft, an enemy locked, the mission's start and end.
#pragma once

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/object.h"
#include "game/e_game_state.h"

class CombatSounds : public engine::Component {
 public:
  // Settings.
  engine::Handle<engine::AudioSource> m_launch;
  engine::Handle<engine::AudioSource> m_lock;
  engine::Handle<engine::AudioSource> m_missionStart;
  engine::Handle<engine::AudioSource> m_missionEnd;

 protected:
  void onLateUpdate() override;

 private:
  int m_lastPlayerMissiles = 0;
  int m_lastLocked = 0;
  EGameState m_lastState = GS_LOGO;
};
