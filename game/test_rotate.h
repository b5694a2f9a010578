// TestRotate: turns its object about its own vertical axis at 45 degrees per
// second; player 1's P stops and restarts the turning.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object.h"

class InputManager;

class TestRotate : public engine::Component {
 public:
  static constexpr float DEGREES_PER_SECOND = 45.0f;

  bool m_doRotate = true;
  engine::Handle<InputManager> m_inputManager;

  void publishState(engine::StateWriter& writer) const override;
  std::shared_ptr<engine::Component> clone() const override { return copyOf(*this); }

 protected:
  void onStart() override;
  void onUpdate() override;
};
