// Hits are noticed by the level manager's count going up.
#include "game/score_popup.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/state_writer.h"
#include "game/game_manager.h"
#include "game/level_manager.h"

namespace {
// Compares the level manager's hit count with the one last seen and turns a rise into a label that
// climbs and fades. m_shown is both timer and state: a hit sets it to 0, it grows with game time,
// and at m_showTime it returns to -1 and the label is hidden. A hit during a running popup
// replaces its text and starts it over.
constexpr int POINTS_PER_HIT = 1500;
}

void ScorePopup::onLateUpdate() {
  engine::TextLabel* label = m_label.get();
  GameManager* game = GameManager::Instance();
  const LevelManager* level = game != nullptr ? game->m_levelManager.get() : nullptr;
  if (label == nullptr || level == nullptr) return;
  engine::Engine& engine = engine::Engine::current();
  if (level->m_currentHits > m_lastHits) {
    // Hits counted since the last pass share one popup, so two of them show +3000.
    const int hits = level->m_currentHits - m_lastHits;
    label->text = "+" + std::to_string(hits * POINTS_PER_HIT);
    m_shown = 0.0f;
    // The label's anchor is the screen's bottom left: its offset is in pixels.
    const engine::Camera* camera = engine::Camera::main();
    const engine::SceneObject* crosshair = m_crosshair.get();
    m_start = {engine.screen().width() * 0.5f, engine.screen().height() * 0.5f};
    if (camera != nullptr && crosshair != nullptr) {
      const glm::vec3 point = camera->worldToScreenPoint(crosshair->transform().position());
      // A point with z of 0 or less is not in front of the camera and its screen position is no
      // use, so the popup then starts from the screen's centre.
      if (point.z > 0.0f) m_start = {point.x, point.y + 40.0f};
    }
    label->sceneObject().setActive(true);
  } else if (m_shown >= 0.0f) {
    m_shown += static_cast<float>(engine.clock().deltaTime());
  }
  // Follows the count down as well, so after a reset the next hit is noticed again.
  m_lastHits = level->m_currentHits;
  if (m_shown < 0.0f) return;
  if (m_shown >= m_showTime) {
    m_shown = -1.0f;
    label->sceneObject().setActive(false);
    return;
  }
  label->rect.anchor = {0.0f, 0.0f};
  label->rect.offset = m_start + glm::vec2(0.0f, m_riseSpeed * m_shown);
  // The factor 1.5 holds full opacity for the first third of the time; halfway the alpha is 0.75
  // and at the end 0. A show time of zero has already returned above, so it never divides here.
  label->color.a = std::clamp(1.5f * (1.0f - m_shown / m_showTime), 0.0f, 1.0f);
}

void ScorePopup::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("m_showTime", m_showTime);
  writer.field("m_riseSpeed", m_riseSpeed);
}
