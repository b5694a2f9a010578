// Selection state and navigation of selectable UI elements.
#include "engine/ui_selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/ui_event_system.h"

namespace engine {

namespace {

// Keeps a list of the enabled selectables, derives the state and colour of each from its pointer
// and selection flags, and finds where a move leads. Event handlers set the flags, and
// currentSelectionState ranks them whenever it is asked, so no state is stored that could go
// stale. A move event picks a neighbour, either a fixed one or the best scored from the list, and
// hands it to the event system, whose select and deselect events then come back to set the flags.
// Adding on enable and removing on disable keeps the list right.
std::vector<Handle<Selectable>>& enabledSelectables() {
  static std::vector<Handle<Selectable>> selectables;
  return selectables;
}

// Where a ray from the centre in the direction leaves the rectangle's square
// hull: the edge the move sets off from.
glm::vec2 pointOnEdge(const UiBounds& bounds, glm::vec2 direction) {
  // Scaling the longer component to 1 puts the point on the border: for bounds (0, 0) to (160,
  // 30), direction (0.6, 0.8) becomes (0.75, 1) and gives (140, 30). A zero direction is left
  // alone and gives the centre.
  const float longest = std::max(std::abs(direction.x), std::abs(direction.y));
  if (longest > 0.0f) direction /= longest;
  return 0.5f * (bounds.min + bounds.max) + 0.5f * (bounds.max - bounds.min) * direction;
}

}  // namespace

// Returns plain pointers in the order of enabling, after dropping handles whose object is gone;
// the copy lets a caller loop while the list itself changes.
std::vector<Selectable*> Selectable::allSelectables() {
  auto& handles = enabledSelectables();
  std::erase_if(handles, [](const Handle<Selectable>& selectable) { return !selectable; });
  std::vector<Selectable*> out;
  out.reserve(handles.size());
  for (const auto& selectable : handles) out.push_back(selectable.get());
  return out;
}

void Selectable::onEnable() { enabledSelectables().emplace_back(this); }

void Selectable::onDisable() {
  std::erase_if(enabledSelectables(), [this](const Handle<Selectable>& s) { return !s || s == this; });
  // A disabled component is sent no events, so the exit, release or deselect that would clear
  // these flags may not reach it. Left set, they would show a stale state once it is enabled
  // again.
  pointerInside_ = pointerDown_ = hasSelection_ = false;
}

// The order of the tests is the ranking: a selected button that is held down under the pointer
// shows as pressed, and one that is not interactable shows as disabled whatever its flags say.
SelectionState Selectable::currentSelectionState() const {
  if (!isInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

glm::vec4 Selectable::currentColor() const {
  switch (currentSelectionState()) {
    case SelectionState::Highlighted: return colors.highlighted;
    case SelectionState::Pressed: return colors.pressed;
    case SelectionState::Selected: return colors.selected;
    case SelectionState::Disabled: return colors.disabled;
    case SelectionState::Normal: break;
  }
  return colors.normal;
}

glm::vec2 Selectable::screenSize() const {
  const Screen& screen = sceneObject().engine().screen();
  return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

Selectable* Selectable::findSelectable(glm::vec2 direction) const {
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  // Leaves before the division below, which a zero direction would break.
  if (length <= 0.0f) return nullptr;
  direction /= length;
  const glm::vec2 size = screenSize();
  // Measuring from the edge instead of the centre keeps a wide element's own size out of the
  // distance to its neighbours.
  const glm::vec2 from = pointOnEdge(bounds(size), direction);
  float bestScore = -std::numeric_limits<float>::infinity();
  Selectable* best = nullptr;
  for (Selectable* candidate : allSelectables()) {
    // Navigation mode None takes an element out of this search as a target too, not just as a
    // starting point.
    if (candidate == this || !candidate->isInteractable() || candidate->navigation.mode == Navigation::Mode::None) {
      continue;
    }
    const UiBounds other = candidate->bounds(size);
    const glm::vec2 toCentre = 0.5f * (other.min + other.max) - from;
    const float ahead = direction.x * toCentre.x + direction.y * toCentre.y;
    // Drops what lies behind or exactly beside. It also keeps the divisor below above zero, as a
    // centre equal to the starting point gives 0 here.
    if (ahead <= 0.0f) continue;
    // Favours what is straight ahead over what is merely near.
    const float score = ahead / (toCentre.x * toCentre.x + toCentre.y * toCentre.y);
    // Moving right, a centre at (100, 0) from the edge scores 100 / 10000 = 0.01 and beats a
    // nearer one at (60, 60) with 60 / 7200 ≈ 0.0083. On equal scores the one enabled earlier
    // stays.
    if (score > bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  return best;
}

namespace {
bool automaticAlong(Navigation::Mode mode, bool horizontal) {
  // False for None, Explicit and the mode of the other axis.
  return mode == Navigation::Mode::Automatic ||
         mode == (horizontal ? Navigation::Mode::Horizontal : Navigation::Mode::Vertical);
}
}  // namespace

Selectable* Selectable::findSelectableOnLeft() const {
  // In explicit mode an unset target means no move; the search is not used as a fallback.
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnLeft.get();
  return automaticAlong(navigation.mode, true) ? findSelectable({-1.0f, 0.0f}) : nullptr;
}

Selectable* Selectable::findSelectableOnRight() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnRight.get();
  return automaticAlong(navigation.mode, true) ? findSelectable({1.0f, 0.0f}) : nullptr;
}

Selectable* Selectable::findSelectableOnUp() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnUp.get();
  // Up is positive y, as the screen's origin is at the bottom left.
  return automaticAlong(navigation.mode, false) ? findSelectable({0.0f, 1.0f}) : nullptr;
}

Selectable* Selectable::findSelectableOnDown() const {
  if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnDown.get();
  return automaticAlong(navigation.mode, false) ? findSelectable({0.0f, -1.0f}) : nullptr;
}

void Selectable::select() {
  EventSystem* system = EventSystem::current();
  // Called from inside a select or deselect handler, this quietly does nothing, where
  // setSelectedObject would log an error.
  if (system == nullptr || system->alreadySelecting()) return;
  system->setSelectedObject(&sceneObject());
}

void Selectable::onMove(AxisEventData& data) {
  Selectable* next = nullptr;
  switch (data.moveDir) {
    case MoveDirection::Left: next = findSelectableOnLeft(); break;
    case MoveDirection::Right: next = findSelectableOnRight(); break;
    case MoveDirection::Up: next = findSelectableOnUp(); break;
    case MoveDirection::Down: next = findSelectableOnDown(); break;
    case MoveDirection::None: break;
  }
  // An explicit target is not filtered by the search and may be disabled, so it is checked here.
  // Without a target the selection stays where it is.
  if (next != nullptr && next->isActiveAndEnabled()) data.setSelectedObject(&next->sceneObject());
}

void Selectable::onPointerDown(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  // With navigation mode None a press still shows as pressed but does not take the selection.
  if (isInteractable() && navigation.mode != Navigation::Mode::None && data.eventSystem() != nullptr) {
    data.eventSystem()->setSelectedObject(&sceneObject(), &data);
  }
  // Set even when not interactable; the disabled state outranks it until that changes.
  pointerDown_ = true;
}

void Selectable::onPointerUp(PointerEventData& data) {
  if (data.button == PointerButton::Left) pointerDown_ = false;
}

void Selectable::onPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::onPointerExit(PointerEventData&) { pointerInside_ = false; }
void Selectable::onSelect(BaseEventData&) { hasSelection_ = true; }
void Selectable::onDeselect(BaseEventData&) { hasSelection_ = false; }

void Selectable::publishState(StateWriter& writer) const {
  UiElement::publishState(writer);
  writer.field("interactable", interactable);
  writer.field("navigation", navigation.mode);
  // Indexed by the value of SelectionState, so the names must stay in the order of that enum.
  static constexpr const char* StateNames[] = {"Normal", "Highlighted", "Pressed", "Selected", "Disabled"};
  writer.field("selectionState", StateNames[static_cast<int>(currentSelectionState())], FieldAccess::ReadOnly);
}

}  // namespace engine
