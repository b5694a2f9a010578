// ColorPulser: pulses the alpha of a screen UI image with the game's time.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui.h"

class ColorPulser : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> myTransform;  // its own object, whose transform it is
  engine::Handle<engine::UiImage> thisRenderer;

  void publishState(engine::StateWriter& writer) const override;
  std::shared_ptr<engine::Component> clone() const override { return copyOf(*this); }

 protected:
  void onStart() override;
  void onUpdate() override;
};
