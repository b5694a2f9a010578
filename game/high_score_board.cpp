// The title's best-score line.
#include "game/high_score_board.h"

#include "engine/scene_object.h"
#include "engine/state_writer.h"
#include "game/high_score.h"
#include "platform/kivo_sdk.h"

// A stored record goes into the published fields first and from there into the label, which is
// then switched on.
void HighScoreBoard::onUpdate() {
  if (m_loaded || !KivoSDK::isPluginInitComplete()) return;
  // Set before the read, so a missing record also ends the asking; loaded with a best score of 0
  // means there was none.
  m_loaded = true;
  const std::optional<HighScore> best = HighScore::read();
  if (!best) return;
  m_bestScore = best->score;
  m_bestDate = best->date;
  if (engine::TextLabel* label = m_label.get()) {
    // Without a date the brackets are left out too.
    label->text = "Best score " + std::to_string(m_bestScore) + (m_bestDate.empty() ? "" : " (" + m_bestDate + ")");
    label->sceneObject().setActive(true);
  }
}

void HighScoreBoard::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("m_loaded", m_loaded, engine::FieldAccess::ReadOnly);
  writer.field("m_bestScore", m_bestScore, engine::FieldAccess::ReadOnly);
  writer.field("m_bestDate", m_bestDate, engine::FieldAccess::ReadOnly);
}
