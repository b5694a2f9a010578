// MinimumScreenSize: keeps its object at least a given height in pixels on
// the main camera's screen, scaling it up while it is far away, so distant
// enemies, missiles and explosions stay readable. Only its scale changes:
// positions, and so locking and hits, are untouched.
#pragma once

#include "engine/component.h"

class MinimumScreenSize : public engine::Component {
 public:
  // Settings: the object's height in world units at scale 1, and the least
  // height it is shown at.
  float m_worldSize = 1.0f;
  float m_minPixels = 12.0f;
  // Run-time: the scale applied last.
  float m_currentScale = 1.0f;

  // The height in pixels the main camera shows the object at now.
  float ScreenPixels() const;

  void publishState(engine::StateWriter& writer) const override;
  std::shared_ptr<engine::Component> clone() const override { return copyOf(*this); }

 protected:
  void onLateUpdate() override;

 private:
  // Pixels per world unit at the object's depth; 0 behind the camera.
  float pixelsPerUnit() const;
};
