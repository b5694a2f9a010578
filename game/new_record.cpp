// The outro's check of the score against the stored best.
#include "game/new_record.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/method_table.h"
#include "engine/scene_object.h"
#include "engine/state_writer.h"
#include "game/game_manager.h"
#include "game/high_score.h"
#include "game/level_manager.h"
#include "platform/kivo_sdk.h"

// Acts only in the outro, where it reads the stored best once and then compares the current score
// with it every frame. Each score above both the old best and the last one stored is written with
// the date. The first such score also shows the label and schedules the sound by name through
// methods(); later ones are only stored.
void NewRecord::onLateUpdate() {
  GameManager* game = GameManager::Instance();
  const LevelManager* level = game != nullptr ? game->m_levelManager.get() : nullptr;
  if (level == nullptr || game->m_gameState != GS_OUTRO) return;
  if (!m_checked) {
    // Leaves m_checked false, so the read is tried again next frame and no score is compared
    // before it.
    if (!KivoSDK::isPluginInitComplete()) return;
    m_checked = true;
    const std::optional<HighScore> best = HighScore::read();
    // With no stored best the mark to beat is 0, so a score of 0 or less is not a record.
    m_previousBest = best ? best->score : 0;
  }
  const int score = level->m_currentScore;
  // With a best of 5000, a score of 6000 is stored, a drop to 5500 is ignored and a later 7500 is
  // stored again.
  if (score <= std::max(m_previousBest, m_recordedScore)) return;
  engine::Engine& engine = engine::Engine::current();
  HighScore{score, calendarDate(engine.clock().wallClock())}.write();
  m_recordedScore = score;
  engine::Log::info("New best score: {0}", score);
  if (m_isNewRecord) return;
  m_isNewRecord = true;
  if (engine::TextLabel* label = m_label.get()) label->sceneObject().setActive(true);
  invoke("PlayRecordSound", m_soundDelay);
}

void NewRecord::PlayRecordSound() {
  if (engine::AudioSource* sound = m_sound.get()) sound->play();
}

const engine::MethodTable& NewRecord::methods() const {
  static const engine::MethodTable table =
      engine::MethodTable::of<NewRecord>().add("PlayRecordSound", &NewRecord::PlayRecordSound);
  return table;
}

void NewRecord::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("m_soundDelay", m_soundDelay);
  writer.field("m_checked", m_checked, engine::FieldAccess::ReadOnly);
  writer.field("m_isNewRecord", m_isNewRecord, engine::FieldAccess::ReadOnly);
  writer.field("m_previousBest", m_previousBest, engine::FieldAccess::ReadOnly);
  writer.field("m_recordedScore", m_recordedScore, engine::FieldAccess::ReadOnly);
}
