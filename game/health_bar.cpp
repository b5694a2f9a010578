// The bar's width follows health / maximum; its left edge stays put.
#include "game/health_bar.h"

#include <algorithm>

#include "engine/state_writer.h"

// The size and left edge measured once at start stay the reference for every later frame, so a
// shrunk bar is never taken as the full one.
void HealthBar::onStart() {
  if (const engine::UiImage* fill = m_fill.get()) {
    m_fullWidth = fill->rect.size.x;
    m_left = fill->rect.offset.x - m_fullWidth * 0.5f;
  }
}

void HealthBar::onLateUpdate() {
  const BasicHealth* health = m_health.get();
  engine::UiImage* fill = m_fill.get();
  if (health == nullptr || fill == nullptr) return;
  // A maximum of zero or less shows an empty bar, with no division.
  const float share = health->m_maxHealth > 0.0f ? std::clamp(health->m_currentHealth / health->m_maxHealth, 0.0f, 1.0f) : 0.0f;
  fill->rect.size.x = m_fullWidth * share;
  // The offset marks the image's centre: width 200, left edge -100 and share 0.25 give width 50,
  // offset -75.
  fill->rect.offset.x = m_left + fill->rect.size.x * 0.5f;
  fill->color = share > 0.5f ? glm::vec4(0.3f, 0.9f, 0.35f, 0.95f)
                             : (share > 0.25f ? glm::vec4(1.0f, 0.8f, 0.2f, 0.95f) : glm::vec4(1.0f, 0.25f, 0.2f, 0.95f));
}

void HealthBar::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("m_fullWidth", m_fullWidth, engine::FieldAccess::ReadOnly);
}
