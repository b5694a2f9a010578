// BasicHealth: the change procedure and its callbacks.
#include "game/basic_health.h"

#include <algorithm>
#include <cmath>

#include "engine/state_writer.h"
#include "game/read_only_attribute.h"

// Adding, removing and resetting health all end in SetHealth, which clamps the value, updates the
// alive flag and only then runs the callback lists, so listeners see the new state. Invincibility
// is tested only when removing, so a direct SetHealth still lowers an invincible object. Empty
// callbacks are dropped on registration, because calling an empty std::function throws.
BasicHealth::OnHealthModifyDelegate& BasicHealth::OnHealthModifyDelegate::operator+=(Callback callback) {
  if (callback) callbacks_.push_back(std::move(callback));
  return *this;
}

void BasicHealth::OnHealthModifyDelegate::operator()(float value) const {
  // A copy, so a callback that adds to this list does not upset the loop.
  const std::vector<Callback> callbacks = callbacks_;
  for (const Callback& callback : callbacks) callback(value);
}

void BasicHealth::SetHealth(float value) {
  // The inner max keeps the upper bound at 0 or above, since std::clamp is undefined when its
  // bounds are reversed.
  m_currentHealth = std::clamp(value, 0.0f, std::max(m_maxHealth, 0.0f));
  m_isAlive = m_currentHealth > 0.0f;
  if (!OnValueChanged.empty()) OnValueChanged(m_currentHealth);
  // Read again: a callback may have changed the health.
  if (m_currentHealth == 0.0f && !OnReachedMinValue.empty()) OnReachedMinValue(m_currentHealth);
  if (m_currentHealth == m_maxHealth && !OnReachedMaxValue.empty()) OnReachedMaxValue(m_currentHealth);
}

void BasicHealth::AddHealth(float value) {
  if (value != 0.0f) SetHealth(m_currentHealth + std::fabs(value));
}

// The sign is ignored: at 30 health, both 50 and -50 give 30 - 50 = -20, which SetHealth clamps to
// 0. While invincible, the call leaves health alone and only raises m_isImpact, even for a value
// of 0.
void BasicHealth::RemoveHealth(float value) {
  if (m_isInvincible) {
    m_isImpact = true;
    return;
  }
  if (value != 0.0f) SetHealth(m_currentHealth - std::fabs(value));
}

void BasicHealth::OnResetState() {
  m_currentHealth = m_maxHealth;
  SetHealth(m_maxHealth);
}

void BasicHealth::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("m_currentHealth", m_currentHealth, ReadOnlyAttribute{});
  writer.field("m_isAlive", m_isAlive, ReadOnlyAttribute{});
  writer.field("m_maxHealth", m_maxHealth);
  writer.field("m_isInvincible", m_isInvincible, ReadOnlyAttribute{});
  writer.field("m_isImpact", m_isImpact, ReadOnlyAttribute{});
  writer.field("OnReachedMinValue", static_cast<int>(OnReachedMinValue.size()), ReadOnlyAttribute{});
  writer.field("OnReachedMaxValue", static_cast<int>(OnReachedMaxValue.size()), ReadOnlyAttribute{});
  writer.field("OnValueChanged", static_cast<int>(OnValueChanged.size()), ReadOnlyAttribute{});
}
