// The kinds of UI event a component can handle: one interface per event, so a
// component takes exactly the events it implements. The event system calls
// them only on components that are enabled on an active object.
#pragma once

#include "engine/ui_event_data.h"

namespace engine {

struct EventHandler {
  virtual ~EventHandler() = default;
};

struct PointerEnterHandler : virtual EventHandler {
  virtual void onPointerEnter(PointerEventData& data) = 0;
};
struct PointerExitHandler : virtual EventHandler {
  virtual void onPointerExit(PointerEventData& data) = 0;
};
struct PointerDownHandler : virtual EventHandler {
  virtual void onPointerDown(PointerEventData& data) = 0;
};
struct PointerUpHandler : virtual EventHandler {
  virtual void onPointerUp(PointerEventData& data) = 0;
};
struct PointerClickHandler : virtual EventHandler {
  virtual void onPointerClick(PointerEventData& data) = 0;
};
struct InitializePotentialDragHandler : virtual EventHandler {
  virtual void onInitializePotentialDrag(PointerEventData& data) = 0;
};
struct BeginDragHandler : virtual EventHandler {
  virtual void onBeginDrag(PointerEventData& data) = 0;
};
struct DragHandler : virtual EventHandler {
  virtual void onDrag(PointerEventData& data) = 0;
};
struct EndDragHandler : virtual EventHandler {
  virtual void onEndDrag(PointerEventData& data) = 0;
};
struct DropHandler : virtual EventHandler {
  virtual void onDrop(PointerEventData& data) = 0;
};
struct ScrollHandler : virtual EventHandler {
  virtual void onScroll(PointerEventData& data) = 0;
};
struct UpdateSelectedHandler : virtual EventHandler {
  virtual void onUpdateSelected(BaseEventData& data) = 0;
};
struct SelectHandler : virtual EventHandler {
  virtual void onSelect(BaseEventData& data) = 0;
};
struct DeselectHandler : virtual EventHandler {
  virtual void onDeselect(BaseEventData& data) = 0;
};
struct MoveHandler : virtual EventHandler {
  virtual void onMove(AxisEventData& data) = 0;
};
struct SubmitHandler : virtual EventHandler {
  virtual void onSubmit(BaseEventData& data) = 0;
};
struct CancelHandler : virtual EventHandler {
  virtual void onCancel(BaseEventData& data) = 0;
};

}  // namespace engine
