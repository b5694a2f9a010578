// Buttons: pressing runs the click listeners.
#include "engine/ui_button.h"

namespace engine {

void Button::press() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  // A listener may add listeners or destroy the button.
  const std::vector<std::function<void()>> listeners = onClick;
  for (const auto& listener : listeners) listener();
}

void Button::onPointerClick(PointerEventData& data) {
  if (data.button == PointerButton::Left) press();
}

void Button::onSubmit(BaseEventData&) { press(); }

void Button::publishState(StateWriter& writer) const {
  Selectable::publishState(writer);
  writer.field("text", text);
}

}  // namespace engine
