// Controller navigation, submit and cancel, and the mouse's presses, clicks,
// drags and scrolls, for the UI event system.
#include "platform/input/kivo_input_module.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui_event_system.h"
#include "engine/ui_events.h"
#include "platform/input/kivo_controller.h"
#include "platform/input/kivo_input.h"

namespace tv::kivo::sdk {

namespace {

// Turns controller and mouse state into UI events. updateModule keeps the last two mouse
// positions, which shouldActivateModule compares, along with buttons and stick, to decide whether
// this module wants control. Once active, process offers the selected object an update, then a
// move, then submit or cancel, going on only while the event is unused, and handles the mouse in
// every case. Press, click and drag state lives in each button's pointer data, so a press in one
// pass is completed by a release in a later one.
constexpr float MoveDeadZone = 0.6f;
constexpr float StickMoveThreshold = 0.25f;
constexpr double DoubleClickSeconds = 0.3;

bool approximatelyZero(float value) { return std::abs(value) < 1e-6f; }
float squaredLength(glm::vec2 v) { return v.x * v.x + v.y * v.y; }

using KivoSDK::KivoInput;
using console::api::KivoController;
using engine::ui_events::execute;
using engine::ui_events::executeHierarchy;
using engine::ui_events::getEventHandler;

}  // namespace

void KivoInputModule::updateModule() {
  // The old position must be saved before the new one is read, or shouldActivateModule would never
  // see movement.
  m_LastMousePosition = m_MousePosition;
  m_MousePosition = sceneObject().engine().input().mousePosition();
}

bool KivoInputModule::isModuleSupported() const {
  return m_AllowActivationOnMobileDevice || sceneObject().engine().input().mousePresent();
}

bool KivoInputModule::shouldActivateModule() const {
  if (!PointerInputModule::shouldActivateModule()) return false;
  const bool buttons = KivoInput::GetButtonDown(m_PlayerNum, KivoController::BUTTON_P) ||
                       KivoInput::GetButtonDown(m_PlayerNum, KivoController::BUTTON_W) ||
                       KivoInput::GetButtonDown(m_PlayerNum, KivoController::BUTTON_DPAD_DOWN) ||
                       KivoInput::GetButtonDown(m_PlayerNum, KivoController::BUTTON_DPAD_LEFT) ||
                       KivoInput::GetButtonDown(m_PlayerNum, KivoController::BUTTON_DPAD_RIGHT) ||
                       KivoInput::GetButtonDown(m_PlayerNum, KivoController::BUTTON_DPAD_UP);
  const bool stick = !approximatelyZero(KivoInput::GetAxis(m_PlayerNum, KivoController::AXIS_LS_X)) ||
                     !approximatelyZero(KivoInput::GetAxis(m_PlayerNum, KivoController::AXIS_LS_Y));
  const bool mouseMoved = squaredLength(m_MousePosition - m_LastMousePosition) > 0.0f;
  return buttons || stick || mouseMoved || sceneObject().engine().input().mouseButtonDown(0);
}

void KivoInputModule::activateModule() {
  PointerInputModule::activateModule();
  // Both positions start equal, so their difference is zero until updateModule next runs.
  m_MousePosition = sceneObject().engine().input().mousePosition();
  m_LastMousePosition = m_MousePosition;
  engine::EventSystem* system = eventSystem();
  if (system == nullptr) return;
  engine::SceneObject* toSelect = system->currentSelectedObject();
  // Falls back from the current selection to the last one, then to the first one; if all are null,
  // null is passed on.
  if (toSelect == nullptr) toSelect = system->lastSelectedObject();
  if (toSelect == nullptr) toSelect = system->firstSelectedObject.get();
  system->setSelectedObject(toSelect, &baseEventData());
}

void KivoInputModule::deactivateModule() {
  PointerInputModule::deactivateModule();
  clearSelection();
}

void KivoInputModule::process() {
  bool used = SendUpdateEventToSelectedObject();
  const engine::EventSystem* system = eventSystem();
  if (system != nullptr && system->sendNavigationEvents) {
    // Each step runs only if the earlier ones left the event unused, so a selected object that
    // consumes the update also blocks move, submit and cancel for this pass.
    if (!used) used = SendMoveEventToSelectedObject();
    if (!used) SendSubmitEventToSelectedObject();
  }
  // Outside the navigation test: the mouse is handled with navigation events off and after a used
  // event.
  ProcessMouseEvent();
}

bool KivoInputModule::SendUpdateEventToSelectedObject() {
  engine::EventSystem* system = eventSystem();
  if (system == nullptr || system->currentSelectedObject() == nullptr) return false;
  engine::BaseEventData& data = baseEventData();
  execute(system->currentSelectedObject(), data, &engine::UpdateSelectedHandler::onUpdateSelected);
  return data.used();
}

bool KivoInputModule::SendMoveEventToSelectedObject() {
  const auto time = static_cast<float>(sceneObject().engine().clock().unscaledTime());
  if (!AllowMoveEventProcessing(time)) return false;
  const glm::vec2 move = GetRawMoveVector();
  engine::AxisEventData& data = axisEventData(move.x, move.y, MoveDeadZone);
  // A zero vector sends nothing, as when only the elapsed time let this call through.
  if (!approximatelyZero(data.moveVector.x) || !approximatelyZero(data.moveVector.y)) {
    if (engine::EventSystem* system = eventSystem()) {
      execute(system->currentSelectedObject(), data, &engine::MoveHandler::onMove);
    }
  }
  // Set even when no event was sent. At the default rate of 10, a pass at 5.0 s gives 5.1 s.
  m_NextAction = time + 1.0f / m_InputActionsPerSecond;
  return data.used();
}

bool KivoInputModule::AllowMoveEventProcessing(float time) const {
  return KivoInput::GetButtonDown(m_PlayerNum, KivoController::BUTTON_DPAD_DOWN) ||
         KivoInput::GetButtonDown(m_PlayerNum, KivoController::BUTTON_DPAD_LEFT) ||
         KivoInput::GetButtonDown(m_PlayerNum, KivoController::BUTTON_DPAD_RIGHT) ||
         KivoInput::GetButtonDown(m_PlayerNum, KivoController::BUTTON_DPAD_UP) ||
         std::abs(KivoInput::GetAxis(m_PlayerNum, KivoController::AXIS_LS_X)) > StickMoveThreshold ||
         std::abs(KivoInput::GetAxis(m_PlayerNum, KivoController::AXIS_LS_Y)) > StickMoveThreshold ||
         m_NextAction < time;
}

glm::vec2 KivoInputModule::GetRawMoveVector() const {
  glm::vec2 move;
  // The D-pad replaces the stick on each axis separately: right pressed with the stick at Y 0.5
  // gives (1, -0.5). Right wins over left, and up over down.
  if (KivoInput::GetButtonDown(m_PlayerNum, KivoController::BUTTON_DPAD_RIGHT)) {
    move.x = 1.0f;
  } else if (KivoInput::GetButtonDown(m_PlayerNum, KivoController::BUTTON_DPAD_LEFT)) {
    move.x = -1.0f;
  } else {
    move.x = KivoInput::GetAxis(m_PlayerNum, KivoController::AXIS_LS_X);
  }
  if (KivoInput::GetButtonDown(m_PlayerNum, KivoController::BUTTON_DPAD_UP)) {
    move.y = 1.0f;
  } else if (KivoInput::GetButtonDown(m_PlayerNum, KivoController::BUTTON_DPAD_DOWN)) {
    move.y = -1.0f;
  } else {
    // The stick reads positive downward; the UI's up is positive.
    move.y = -KivoInput::GetAxis(m_PlayerNum, KivoController::AXIS_LS_Y);
  }
  return move;
}

bool KivoInputModule::SendSubmitEventToSelectedObject() {
  engine::EventSystem* system = eventSystem();
  if (system == nullptr || system->currentSelectedObject() == nullptr) return false;
  engine::BaseEventData& data = baseEventData();
  if (KivoInput::GetButtonDown(m_PlayerNum, KivoController::BUTTON_P)) {
    execute(system->currentSelectedObject(), data, &engine::SubmitHandler::onSubmit);
  }
  // Not an else: P and W pressed in the same frame send both events with the same data, and either
  // can mark it used.
  if (KivoInput::GetButtonDown(m_PlayerNum, KivoController::BUTTON_W)) {
    execute(system->currentSelectedObject(), data, &engine::CancelHandler::onCancel);
  }
  return data.used();
}

bool KivoInputModule::UseMouse(bool pressed, bool released, const engine::PointerEventData& pointerData) {
  return pressed || released || pointerData.isPointerMoving() || pointerData.isScrolling();
}

void KivoInputModule::ProcessMouseEvent() {
  engine::MouseState& mouse = mousePointerEventData();
  const bool pressed = mouse.anyPressesThisFrame();
  const bool released = mouse.anyReleasesThisFrame();
  engine::MouseButtonEventData& left = mouse.button(engine::PointerButton::Left);
  if (!UseMouse(pressed, released, *left.buttonData)) return;

  // The press step comes first so that the move and drag steps get pointer data already reset for
  // a new press.
  ProcessMousePress(left);
  processMove(*left.buttonData);
  processDrag(*left.buttonData);
  // Right and middle get presses and drags only; hovering and scrolling are handled once, through
  // the left button's data.
  for (engine::PointerButton button : {engine::PointerButton::Right, engine::PointerButton::Middle}) {
    ProcessMousePress(mouse.button(button));
    processDrag(*mouse.button(button).buttonData);
  }

  engine::PointerEventData& leftData = *left.buttonData;
  if (!approximatelyZero(squaredLength(leftData.scrollDelta))) {
    engine::SceneObject* scrolled =
        getEventHandler<engine::ScrollHandler>(leftData.pointerCurrentRaycast.object.get());
    executeHierarchy(scrolled, leftData, &engine::ScrollHandler::onScroll);
  }
}

void KivoInputModule::ProcessMousePress(engine::MouseButtonEventData& data) {
  engine::PointerEventData& pointer = *data.buttonData;
  engine::SceneObject* currentOver = pointer.pointerCurrentRaycast.object.get();

  if (data.pressedThisFrame()) {
    pointer.eligibleForClick = true;
    pointer.delta = glm::vec2(0.0f);
    pointer.dragging = false;
    pointer.useDragThreshold = true;
    pointer.pressPosition = pointer.position;
    pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;
    deselectIfSelectionChanged(currentOver, pointer);

    engine::SceneObject* pressed = executeHierarchy(currentOver, pointer, &engine::PointerDownHandler::onPointerDown);
    // With no taker for the press, the click handler is remembered instead, so an object that
    // handles only clicks can still match at release.
    if (pressed == nullptr) pressed = getEventHandler<engine::PointerClickHandler>(currentOver);

    const double time = sceneObject().engine().clock().unscaledTime();
    // clickTime still holds the previous press. Presses on one object at 10.0, 10.2 and 10.6 s
    // count 1, 2 and 1, as the last gap of 0.4 s is over the limit.
    if (pressed != nullptr && pressed == pointer.lastPress() && time - pointer.clickTime < DoubleClickSeconds) {
      ++pointer.clickCount;
    } else {
      pointer.clickCount = 1;
    }
    pointer.setPointerPress(pressed);
    pointer.setRawPointerPress(currentOver);
    pointer.clickTime = time;

    pointer.setPointerDrag(getEventHandler<engine::DragHandler>(currentOver));
    if (pointer.pointerDrag() != nullptr) {
      execute(pointer.pointerDrag(), pointer, &engine::InitializePotentialDragHandler::onInitializePotentialDrag);
    }
  }

  // A separate test, not an else, so a press and release within one frame run both halves in
  // order.
  if (data.releasedThisFrame()) {
    // Goes to the object remembered at the press, even if the pointer is now over another.
    execute(pointer.pointerPress(), pointer, &engine::PointerUpHandler::onPointerUp);
    engine::SceneObject* clickHandler = getEventHandler<engine::PointerClickHandler>(currentOver);
    // A click needs the remembered press target and the click handler under the pointer to be the
    // same object; otherwise a pending drag target turns the release into a drop on what lies
    // below.
    if (pointer.pointerPress() != nullptr && pointer.pointerPress() == clickHandler && pointer.eligibleForClick) {
      execute(pointer.pointerPress(), pointer, &engine::PointerClickHandler::onPointerClick);
    } else if (pointer.pointerDrag() != nullptr) {
      executeHierarchy(currentOver, pointer, &engine::DropHandler::onDrop);
    }
    pointer.eligibleForClick = false;
    pointer.setPointerPress(nullptr);
    pointer.setRawPointerPress(nullptr);

    // The end of the drag follows the drop, and is sent only if dragging really began, not for a
    // mere drag target.
    if (pointer.pointerDrag() != nullptr && pointer.dragging) {
      execute(pointer.pointerDrag(), pointer, &engine::EndDragHandler::onEndDrag);
    }
    pointer.dragging = false;
    pointer.setPointerDrag(nullptr);

    if (currentOver != pointer.pointerEnter()) {
      // Passing null first and the current object second rebuilds the hover state from nothing
      // instead of only adjusting it.
      handlePointerExitAndEnter(pointer, nullptr);
      handlePointerExitAndEnter(pointer, currentOver);
    }
  }
}

void KivoInputModule::publishState(engine::StateWriter& writer) const {
  PointerInputModule::publishState(writer);
  writer.field("m_PlayerNum", m_PlayerNum);
  writer.field("m_InputActionsPerSecond", m_InputActionsPerSecond);
  writer.field("m_AllowActivationOnMobileDevice", m_AllowActivationOnMobileDevice);
  // Computed from the clock by the move step, so it is published but not opened to writing.
  writer.field("m_NextAction", m_NextAction, engine::FieldAccess::ReadOnly);
}

}  // namespace tv::kivo::sdk
