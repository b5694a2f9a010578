// The pointer input module base: pointer data per mouse button with a fresh
// raycast each frame, pointer enter and exit, drag processing, selection
// clearing and axis data with a move direction. Modules built on it decide
// what a press, a release or a move means.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/ui_event_data.h"
#include "engine/ui_input_module.h"

namespace engine {

enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

struct MouseButtonEventData {
  FramePressState buttonState = FramePressState::NotChanged;
  PointerEventData* buttonData = nullptr;
  bool pressedThisFrame() const {
    return buttonState == FramePressState::Pressed || buttonState == FramePressState::PressedAndReleased;
  }
  bool releasedThisFrame() const {
    return buttonState == FramePressState::Released || buttonState == FramePressState::PressedAndReleased;
  }
};

struct MouseState {
  std::array<MouseButtonEventData, 3> buttons;  // left, right, middle
  MouseButtonEventData& button(PointerButton which) { return buttons[static_cast<size_t>(which)]; }
  bool anyPressesThisFrame() const;
  bool anyReleasesThisFrame() const;
};

class PointerInputModule : public BaseInputModule {
 protected:
  // The mouse this frame: the left button's data moved to the mouse position
  // with the scroll of this frame and what lies under it; the right and
  // middle buttons share its position, raycast and entered object.
  MouseState& mousePointerEventData();
  // Axis data for a move vector, with no direction inside the dead zone.
  AxisEventData& axisEventData(float x, float y, float moveDeadZone);
  // Enter and exit as the pointer moves onto the object under it; the other
  // buttons' data then share the object entered.
  void processMove(PointerEventData& pointer);
  // Begins a drag once the pointer has moved far enough from its press,
  // then drags; a drag ends the press (pointer-up, no click).
  void processDrag(PointerEventData& pointer);
  // Exits every object left and enters every object newly under the pointer,
  // up to the parent both share.
  void handlePointerExitAndEnter(PointerEventData& pointer, SceneObject* newEnterTarget);
  // A press on something that does not take the selection clears it.
  void deselectIfSelectionChanged(SceneObject* currentOverObject, BaseEventData& data);
  // Exits everything the pointers are in, forgets them and clears the selection.
  void clearSelection();

 private:
  PointerEventData& pointerData(PointerButton button, bool& created);

  std::array<std::unique_ptr<PointerEventData>, 3> mouseData_;
  std::unique_ptr<AxisEventData> axisData_;
  std::vector<RaycastResult> raycastResults_;
  MouseState mouseState_;
};

}  // namespace engine
