// Event data: the selection shortcut, move directions and the pressed object.
#include "engine/ui_event_data.h"

#include <cmath>

#include "engine/ui_event_system.h"

namespace engine {

// Links event data to the selection of its event system, turns a move vector into a direction and
// records presses; without an event system the selection reads as null and setting it does
// nothing.
SceneObject* BaseEventData::selectedObject() const {
  return eventSystem_ != nullptr ? eventSystem_->currentSelectedObject() : nullptr;
}

void BaseEventData::setSelectedObject(SceneObject* object) {
  if (eventSystem_ != nullptr) eventSystem_->setSelectedObject(object, this);
}

MoveDirection moveDirection(glm::vec2 move, float deadZone) {
  // Squared lengths spare a root: (0.3, 0.3) with dead zone 0.5 gives 0.18 < 0.25, so None.
  if (move.x * move.x + move.y * move.y < deadZone * deadZone) return MoveDirection::None;
  if (std::abs(move.x) > std::abs(move.y)) return move.x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
  return move.y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

void PointerEventData::setPointerPress(SceneObject* object) {
  if (pointerPress_ == object) return;
  lastPress_ = pointerPress_;
  pointerPress_ = object;
}

}  // namespace engine
