// Pointer data, enter/exit, dragging and selection clearing for modules that
// drive the UI with a mouse.
#include "engine/ui_pointer_input_module.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui_event_system.h"
#include "engine/ui_events.h"

namespace engine {

namespace {

// Turns the frame's mouse input into one set of pointer data per button and sends the enter, exit
// and drag events that follow from it. The left button's data is filled first, with movement,
// scroll and a raycast, and the other buttons copy from it. The data lives on between frames,
// because hover, press and drag state must be remembered until the matching exit or release.
// processMove and processDrag work on that data, so it has to be refreshed by
// mousePointerEventData first; clearSelection ends it all.
constexpr PointerButton MouseButtons[] = {PointerButton::Left, PointerButton::Right, PointerButton::Middle};

FramePressState pressState(const EngineInput& input, int button) {
  const bool down = input.mouseButtonDown(button);
  const bool up = input.mouseButtonUp(button);
  // A quick click can go down and up within one frame; reporting just one of the two would lose
  // the other.
  if (down && up) return FramePressState::PressedAndReleased;
  if (down) return FramePressState::Pressed;
  if (up) return FramePressState::Released;
  return FramePressState::NotChanged;
}

bool shouldStartDrag(glm::vec2 pressPosition, glm::vec2 position, float threshold, bool useDragThreshold) {
  if (!useDragThreshold) return true;
  const glm::vec2 moved = pressPosition - position;
  // Squared distances are compared, and reaching the threshold is enough: with 10 pixels, a move
  // of (6, 8) gives 36 + 64 = 100 and starts the drag.
  return moved.x * moved.x + moved.y * moved.y >= threshold * threshold;
}

// The nearest object that is `a` or one of its parents and also `b` or one of its parents.
SceneObject* commonRoot(SceneObject* a, SceneObject* b) {
  // Walking up from `a` makes the first match the nearest. If one object is a parent of the other,
  // that parent is the result.
  for (SceneObject* first = a; first != nullptr; first = first->parent()) {
    for (SceneObject* second = b; second != nullptr; second = second->parent()) {
      if (first == second) return first;
    }
  }
  // Also the result when either object is null; the caller's walks then run to the top of the
  // hierarchy.
  return nullptr;
}

}  // namespace

bool MouseState::anyPressesThisFrame() const {
  return std::any_of(buttons.begin(), buttons.end(), [](const auto& b) { return b.pressedThisFrame(); });
}

bool MouseState::anyReleasesThisFrame() const {
  return std::any_of(buttons.begin(), buttons.end(), [](const auto& b) { return b.releasedThisFrame(); });
}

PointerEventData& PointerInputModule::pointerData(PointerButton button, bool& created) {
  auto& slot = mouseData_[static_cast<size_t>(button)];
  // Data made for another event system is replaced, as its selection calls would go to that
  // system.
  created = !slot || slot->eventSystem() != eventSystem();
  if (created) {
    slot = std::make_unique<PointerEventData>(eventSystem());
    slot->button = button;
  }
  // Clears just the used mark; press, hover and drag state stay from the frame before.
  slot->reset();
  return *slot;
}

MouseState& PointerInputModule::mousePointerEventData() {
  const EngineInput& input = sceneObject().engine().input();
  bool created = false;
  PointerEventData& left = pointerData(PointerButton::Left, created);
  // New data starts at the mouse, so its first delta is zero rather than a jump from (0, 0).
  if (created) left.position = input.mousePosition();
  // Must come before the position is overwritten: from (100, 40) to (103, 44) the delta is (3, 4).
  left.delta = input.mousePosition() - left.position;
  left.position = input.mousePosition();
  left.scrollDelta = input.mouseScrollDelta();
  if (EventSystem* system = eventSystem()) system->raycastAll(left.position, raycastResults_);
  // The results are sorted topmost first, so the front one is what the pointer hits; with no hit
  // the raycast is invalid and its object null.
  left.pointerCurrentRaycast = raycastResults_.empty() ? RaycastResult{} : raycastResults_.front();
  raycastResults_.clear();

  for (PointerButton button : MouseButtons) {
    PointerEventData& data = button == PointerButton::Left ? left : pointerData(button, created);
    if (&data != &left) {
      data.position = left.position;
      data.delta = left.delta;
      data.scrollDelta = left.scrollDelta;
      data.pointerCurrentRaycast = left.pointerCurrentRaycast;
      data.setPointerEnter(left.pointerEnter());
    }
    MouseButtonEventData& state = mouseState_.button(button);
    state.buttonState = pressState(input, static_cast<int>(button));
    // Points into the data this module owns, so it is valid until that slot is replaced or
    // cleared.
    state.buttonData = &data;
  }
  return mouseState_;
}

AxisEventData& PointerInputModule::axisEventData(float x, float y, float moveDeadZone) {
  if (!axisData_ || axisData_->eventSystem() != eventSystem()) axisData_ = std::make_unique<AxisEventData>(eventSystem());
  axisData_->reset();
  axisData_->moveVector = {x, y};
  axisData_->moveDir = moveDirection(axisData_->moveVector, moveDeadZone);
  return *axisData_;
}

void PointerInputModule::processMove(PointerEventData& pointer) {
  handlePointerExitAndEnter(pointer, pointer.pointerCurrentRaycast.object.get());
  // The other buttons took the entered object before this move: without it a
  // release of theirs would enter the objects again, and exit them later.
  for (const auto& data : mouseData_) {
    // Only the entered object is shared, not the hover list, which stays with the data that sent
    // the enter events.
    if (data && data.get() != &pointer) data->setPointerEnter(pointer.pointerEnter());
  }
}

void PointerInputModule::processDrag(PointerEventData& pointer) {
  // A still pointer sends no drag events, even in the middle of a drag.
  if (!pointer.isPointerMoving() || pointer.pointerDrag() == nullptr) return;
  const EventSystem* system = eventSystem();
  const auto threshold = static_cast<float>(system != nullptr ? system->pixelDragThreshold : 0);
  // Without an event system the threshold is 0, so the first movement starts the drag.
  if (!pointer.dragging && shouldStartDrag(pointer.pressPosition, pointer.position, threshold, pointer.useDragThreshold)) {
    ui_events::execute(pointer.pointerDrag(), pointer, &BeginDragHandler::onBeginDrag);
    pointer.dragging = true;
  }
  if (!pointer.dragging) return;
  // When the pressed object is not the dragged one, it gets its pointer-up now and the click is
  // called off. If they are the same object, the press stays and a click remains possible.
  if (pointer.pointerPress() != pointer.pointerDrag()) {
    ui_events::execute(pointer.pointerPress(), pointer, &PointerUpHandler::onPointerUp);
    pointer.eligibleForClick = false;
    pointer.setPointerPress(nullptr);
    pointer.setRawPointerPress(nullptr);
  }
  ui_events::execute(pointer.pointerDrag(), pointer, &DragHandler::onDrag);
}

void PointerInputModule::handlePointerExitAndEnter(PointerEventData& pointer, SceneObject* newEnterTarget) {
  if (newEnterTarget == nullptr || pointer.pointerEnter() == nullptr) {
    // Copy first: an exit handler may move the pointer's hover list along.
    const std::vector<Handle<SceneObject>> left = std::move(pointer.hovered);
    pointer.hovered.clear();
    for (const Handle<SceneObject>& object : left) {
      ui_events::execute(object.get(), pointer, &PointerExitHandler::onPointerExit);
    }
    if (newEnterTarget == nullptr) {
      pointer.setPointerEnter(nullptr);
      return;
    }
  }
  if (pointer.pointerEnter() == newEnterTarget) return;

  // The shared parent and everything above it get neither exit nor enter. Moving from one child of
  // a panel to another exits the first and enters the second, while the panel stays hovered. With
  // nothing entered before, the root is null and the whole chain is entered.
  SceneObject* root = commonRoot(pointer.pointerEnter(), newEnterTarget);
  for (SceneObject* at = pointer.pointerEnter(); at != nullptr && at != root; at = at->parent()) {
    ui_events::execute(at, pointer, &PointerExitHandler::onPointerExit);
    std::erase(pointer.hovered, Handle<SceneObject>(at));
  }
  // Set before the enter events, so their handlers see the new object as the entered one.
  pointer.setPointerEnter(newEnterTarget);
  for (SceneObject* at = newEnterTarget; at != nullptr && at != root; at = at->parent()) {
    ui_events::execute(at, pointer, &PointerEnterHandler::onPointerEnter);
    pointer.hovered.emplace_back(at);
  }
}

void PointerInputModule::deselectIfSelectionChanged(SceneObject* currentOverObject, BaseEventData& data) {
  EventSystem* system = eventSystem();
  if (system == nullptr) return;
  // The nearest parent that handles selection is compared, so a press on a child of the selected
  // object keeps the selection. Over empty space this is null, and an existing selection is
  // cleared.
  if (ui_events::getEventHandler<SelectHandler>(currentOverObject) != system->currentSelectedObject()) {
    system->setSelectedObject(nullptr, &data);
  }
}

void PointerInputModule::clearSelection() {
  for (auto& data : mouseData_) {
    // The exits must be sent while the data still exists, since it holds the hover list they go
    // by.
    if (data) handlePointerExitAndEnter(*data, nullptr);
    data.reset();
  }
  // The button states hold plain pointers to the data just freed, so they are emptied with it.
  mouseState_ = {};
  if (EventSystem* system = eventSystem()) system->setSelectedObject(nullptr, &baseEventData());
}

}  // namespace engine
