// Selectable screen UI elements: the selection state they show (normal,
// highlighted under the pointer, pressed, selected, disabled) and navigation
// to a neighbour on a move, explicit or found automatically on screen.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/object.h"
#include "engine/ui.h"
#include "engine/ui_event_handlers.h"

namespace engine {

class Selectable;

struct Navigation {
  // Automatic finds the nearest neighbour in the direction of the move;
  // Horizontal and Vertical do so along one axis only; Explicit uses the
  // neighbours given.
  enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
  Mode mode = Mode::Automatic;
  Handle<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
};

// Background colours per state; the selected one stands out so a controller
// user sees where the selection is.
struct ColorBlock {
  glm::vec4 normal{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 highlighted{0.92f, 0.92f, 0.92f, 1.0f};
  glm::vec4 pressed{0.55f, 0.55f, 0.55f, 1.0f};
  glm::vec4 selected{1.0f, 0.8f, 0.2f, 1.0f};
  glm::vec4 disabled{0.6f, 0.6f, 0.6f, 0.5f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public UiElement,
                   public MoveHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
 public:
  // Every enabled selectable, in the order they were enabled.
  static std::vector<Selectable*> allSelectables();

  bool interactable = true;
  Navigation navigation;
  ColorBlock colors;

  bool isInteractable() const { return interactable; }
  SelectionState currentSelectionState() const;
  glm::vec4 currentColor() const;

  Selectable* findSelectableOnLeft() const;
  Selectable* findSelectableOnRight() const;
  Selectable* findSelectableOnUp() const;
  Selectable* findSelectableOnDown() const;
  // The interactable, navigable selectable that best lies in the direction
  // (screen pixels, y up) from this one's edge: near and straight ahead.
  Selectable* findSelectable(glm::vec2 direction) const;
  // Makes this the current event system's selection.
  void select();

  void onMove(AxisEventData& data) override;
  void onPointerDown(PointerEventData& data) override;
  void onPointerUp(PointerEventData& data) override;
  void onPointerEnter(PointerEventData& data) override;
  void onPointerExit(PointerEventData& data) override;
  void onSelect(BaseEventData& data) override;
  void onDeselect(BaseEventData& data) override;

  void publishState(StateWriter& writer) const override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  glm::vec2 screenSize() const;

  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
};

}  // namespace engine
