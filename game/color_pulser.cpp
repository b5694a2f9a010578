// ColorPulser: alpha = sin(6 t) + 0.75 with t the game's running time.
#include "game/color_pulser.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/state_writer.h"
#include "game/read_only_attribute.h"

void ColorPulser::onStart() {
  myTransform = &sceneObject();
  thisRenderer = sceneObject().getComponent<engine::UiImage>();
}

void ColorPulser::onUpdate() {
  engine::UiImage* image = thisRenderer.get();
  if (image == nullptr) return;
  const double t = engine::Engine::current().clock().time();
  // Beyond 0 … 1 on purpose: the display clamps, so the image rests fully on and off.
  image->color.a = static_cast<float>(std::sin(6.0 * t) + 0.75);
}

void ColorPulser::publishState(engine::StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("myTransform", myTransform ? std::string_view(myTransform->name()) : std::string_view(),
               ReadOnlyAttribute{});
  writer.field("thisRenderer", static_cast<bool>(thisRenderer), ReadOnlyAttribute{});
}
