// What the UI event system hands to event handlers: the base data that a
// handler marks used, axis data with a move direction, and per-button
// pointer data with what lies under the pointer and what was pressed.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/object.h"
#include "engine/scene_object.h"

namespace engine {

class EventSystem;

enum class MoveDirection { Left, Up, Right, Down, None };

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}
  virtual ~BaseEventData() = default;

  void reset() { used_ = false; }
  void use() { used_ = true; }
  bool used() const { return used_; }
  EventSystem* eventSystem() const { return eventSystem_; }
  // The event system's current selection; setting it changes the selection.
  SceneObject* selectedObject() const;
  void setSelectedObject(SceneObject* object);

 private:
  EventSystem* eventSystem_;
  bool used_ = false;
};

class AxisEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;
  glm::vec2 moveVector{0.0f};
  MoveDirection moveDir = MoveDirection::None;
};

// Below the dead zone (by length) there is no direction; otherwise the larger
// component decides, ties going to the vertical.
MoveDirection moveDirection(glm::vec2 move, float deadZone);

// One hit of a raycast over the screen UI: the object and where it was hit.
struct RaycastResult {
  Handle<SceneObject> object;
  glm::vec2 screenPosition{0.0f};
  int depth = 0;  // drawing order: higher lies on top
  bool isValid() const { return static_cast<bool>(object); }
};

enum class PointerButton { Left, Right, Middle };

class PointerEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;

  SceneObject* pointerEnter() const { return pointerEnter_.get(); }
  void setPointerEnter(SceneObject* object) { pointerEnter_ = object; }
  SceneObject* pointerPress() const { return pointerPress_.get(); }
  // The previous pressed object is kept as lastPress, so a second press on
  // the same object can count as a double click.
  void setPointerPress(SceneObject* object);
  SceneObject* lastPress() const { return lastPress_.get(); }
  SceneObject* rawPointerPress() const { return rawPointerPress_.get(); }
  void setRawPointerPress(SceneObject* object) { rawPointerPress_ = object; }
  SceneObject* pointerDrag() const { return pointerDrag_.get(); }
  void setPointerDrag(SceneObject* object) { pointerDrag_ = object; }

  bool isPointerMoving() const { return delta.x * delta.x + delta.y * delta.y > 0.0f; }
  bool isScrolling() const { return scrollDelta.x * scrollDelta.x + scrollDelta.y * scrollDelta.y > 0.0f; }

  // Objects the pointer is inside, from the entered object up its parents.
  std::vector<Handle<SceneObject>> hovered;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  glm::vec2 scrollDelta{0.0f};
  PointerButton button = PointerButton::Left;
  int clickCount = 0;
  double clickTime = 0.0;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  bool dragging = false;

 private:
  Handle<SceneObject> pointerEnter_, pointerPress_, lastPress_, rawPointerPress_, pointerDrag_;
};

}  // namespace engine
