// Looks over the missile pool each frame: a flying missile without an enemy
// is the enemy's, flying at the aircraft.
#include "game/missile_warning.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/renderers.h"
#include "engine/state_writer.h"
#include "game/air_controller.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "game/missile_manager.h"
#include "game/missile_mover.h"

namespace {
// Recolours the active missiles of the pool by side and reduces them to one flag: whether a
// visible enemy missile is close to the aircraft. The flag is worked out afresh in each complete
// pass and then drives both the label and the beep. While it holds, the label shows for the first
// 0.18 of every 0.3 seconds.
constexpr float BLINK_PERIOD = 0.3f, BLINK_ON = 0.18f;
}

void MissileWarning::onLateUpdate() {
  GameManager* game = GameManager::Instance();
  const LevelManager* level = game != nullptr ? game->m_levelManager.get() : nullptr;
  if (level == nullptr) return;
  const MissileManager* missiles = level->m_missileManager.get();
  const AirController* aircraft = level->m_player.get();
  if (missiles == nullptr || aircraft == nullptr) return;
  const glm::vec3 home = aircraft->transform().position();
  bool near = false;
  for (const MissileManager::Missile& each : missiles->missiles()) {
    const MissileMover* missile = each.mover.get();
    engine::MeshRenderer* renderer = each.renderer.get();
    if (missile == nullptr || renderer == nullptr || !missile->sceneObject().activeInHierarchy()) continue;
    // An empty m_enemy is not enough, since MissileMover::onDisable() clears both handles; the
    // target tells a flying enemy missile from one without an assignment.
    const bool enemy = !missile->m_enemy && missile->m_target;
    const glm::vec4 color = enemy ? m_enemyMissileColor : m_playerMissileColor;
    if (renderer->material().color() != color) renderer->material().setColor(color);
    // A missile that has ended its flight stays active during its delay with the renderer off, so
    // without this test the warning would outlast the hit.
    if (enemy && renderer->enabled() && glm::distance(missile->transform().position(), home) < m_warningDistance) {
      near = true;
    }
  }
  m_isWarning = near;
  if (engine::TextLabel* label = m_label.get()) {
    // Unscaled time keeps the blink going at its own pace when game time is slowed or stopped. At
    // 10.0 seconds the remainder is 0.1 and the label shows; at 10.1 it is 0.2 and the label is
    // hidden.
    const float time = static_cast<float>(engine::Engine::current().clock().unscaledTime());
    label->sceneObject().setActive(near && std::fmod(time, BLINK_PERIOD) < BLINK_ON);
  }
  if (engine::AudioSource* beep = m_beep.get()) {
    // Starting only a silent beep keeps the loop from being restarted every frame.
    if (near && !beep->isPlaying()) beep->play();
    if (!near && beep->isPlaying()) beep->stop();
  }
}

void MissileWarning::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("m_warningDistance", m_warningDistance);
  writer.field("m_isWarning", m_isWarning, engine::FieldAccess::ReadOnly);
}
