// Events are noticed as counts that went up and states that were entered.
#include "game/combat_sounds.h"

#include "engine/renderers.h"
#include "game/air_controller.h"
#include "game/enemy.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "game/missile_manager.h"
#include "game/missile_mover.h"

namespace {

// Sounds are triggered by comparing this frame with the last one: the late update counts the
// player's missiles in flight and the locked enemies, reads the game state, plays a sound for each
// rise or newly entered state, and stores the values for next time. A source that is not set is
// silently skipped.
void play(const engine::Handle<engine::AudioSource>& source) {
  if (engine::AudioSource* sound = source.get()) sound->play();
}

}  // namespace

void CombatSounds::onLateUpdate() {
  GameManager* game = GameManager::Instance();
  const LevelManager* level = game != nullptr ? game->m_levelManager.get() : nullptr;
  if (level == nullptr) return;
  int playerMissiles = 0;
  if (const MissileManager* missiles = level->m_missileManager.get()) {
    for (const MissileManager::Missile& each : missiles->missiles()) {
      const MissileMover* missile = each.mover.get();
      const engine::MeshRenderer* renderer = each.renderer.get();
      // A missile counts only while active, visible and with m_enemy set.
      if (missile != nullptr && renderer != nullptr && missile->sceneObject().activeInHierarchy() &&
          renderer->enabled() && missile->m_enemy) {
        ++playerMissiles;
      }
    }
  }
  int locked = 0;
  if (const AirController* aircraft = level->m_player.get()) {
    for (const auto& enemy : aircraft->m_enemies) {
      if (enemy && enemy->m_isCrosshaired) ++locked;
    }
  }
  // Only a rise matters, so going from 2 to 4 missiles plays the launch sound once.
  if (playerMissiles > m_lastPlayerMissiles) play(m_launch);
  if (locked > m_lastLocked) play(m_lock);
  if (game->m_gameState != m_lastState) {
    if (game->m_gameState == GS_INTRO) play(m_missionStart);
    if (game->m_gameState == GS_OUTRO) play(m_missionEnd);
  }
  // Stored after falls too, so a count going 4, 3, 4 sounds again on the last step.
  m_lastPlayerMissiles = playerMissiles;
  m_lastLocked = locked;
  m_lastState = game->m_gameState;
}
