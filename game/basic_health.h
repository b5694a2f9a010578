// BasicHealth: a health value between 0 and a maximum, an invincible flag and
// three lists of callbacks told about every change.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"

class BasicHealth : public engine::Component {
 public:
  // A multicast list of callbacks taking the health value; empty by default.
  class OnHealthModifyDelegate {
   public:
    using Callback = std::function<void(float)>;
    OnHealthModifyDelegate& operator+=(Callback callback);
    bool empty() const { return callbacks_.empty(); }
    size_t size() const { return callbacks_.size(); }
    void clear() { callbacks_.clear(); }
    // Calls each callback in the order they were added.
    void operator()(float value) const;

   private:
    std::vector<Callback> callbacks_;
  };

  float m_currentHealth = 0.0f;
  bool m_isAlive = false;
  float m_maxHealth = 100.0f;
  bool m_isInvincible = false;
  bool m_isImpact = false;
  OnHealthModifyDelegate OnReachedMinValue;
  OnHealthModifyDelegate OnReachedMaxValue;
  OnHealthModifyDelegate OnValueChanged;

  void SetHealth(float value);
  void AddHealth(float value);
  void RemoveHealth(float value);
  void OnResetState();
  float GetHealth() const { return m_currentHealth; }
  float GetMaxHealth() const { return m_maxHealth; }
  bool IsAlive() const { return m_currentHealth > 0.0f; }
  bool IsImpact() const { return m_isImpact; }
  void SetImpact(bool impact) { m_isImpact = impact; }
  bool IsInvincible() const { return m_isInvincible; }
  void SetInvincible(bool invincible) { m_isInvincible = invincible; }
  void SetMaxHealth(float value) { m_maxHealth = value; }

  void publishState(engine::StateWriter& writer) const override;
  std::shared_ptr<engine::Component> clone() const override { return copyOf(*this); }

 protected:
  void onStart() override { OnResetState(); }
};
