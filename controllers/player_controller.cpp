// One player slot: its layout, axis names, trigger start flags, and the press
// and release events of the triggers and the D-pad found by the event scan.
#include "controllers/kivo_input.h"

#include "engine/engine.h"

// Keeps one slot's layout, its logical axes and the press state of its triggers and D-pad. Setting
// up has an order: player and layout are stored first, then KivoInput::mapController clears the
// flags and calls setAxis for each axis in the layout's row. From then on readAxis works from the
// parsed engine slots alone. scanController asks KivoInput whether each button is held, which can
// lead back to this slot's axes, and compares the answer with the previous scan to find presses
// and releases.
KivoInput::PlayerController::PlayerController(KivoPlayer player, KivoMapType controllerType)
    : player(player), mapType(controllerType) {}

// Changes only the identity. The axes still read the former joystick until mapController runs,
// because it builds the engine names from these two fields.
void KivoInput::PlayerController::setController(KivoPlayer newPlayer, KivoMapType newMapType) {
  player = newPlayer;
  mapType = newMapType;
}

// Leaves the axis mapping and the trigger start flags alone. A button that was down gets no
// release event from this, as its down state is dropped silently.
void KivoInput::PlayerController::resetControllerCache() {
  upEventLT = upEventRT = downEventLT = downEventRT = false;
  downStateLT = downStateRT = false;
  upEventDU = upEventDD = upEventDR = upEventDL = false;
  downEventDU = downEventDD = downEventDR = downEventDL = false;
  downStateDU = downStateDD = downStateDR = downStateDL = false;
}

KivoInput::PlayerController::AxisFields KivoInput::PlayerController::axisFields(KivoAxis axis) {
  switch (axis) {
    case KivoAxis::LX: return {&PlayerController::map_LX, &PlayerController::invert_LX};
    case KivoAxis::LY: return {&PlayerController::map_LY, &PlayerController::invert_LY};
    case KivoAxis::RX: return {&PlayerController::map_RX, &PlayerController::invert_RX};
    case KivoAxis::RY: return {&PlayerController::map_RY, &PlayerController::invert_RY};
    case KivoAxis::LT: return {&PlayerController::map_LT, &PlayerController::invert_LT};
    case KivoAxis::RT: return {&PlayerController::map_RT, &PlayerController::invert_RT};
    case KivoAxis::DX: return {&PlayerController::map_DX, &PlayerController::invert_DX};
    case KivoAxis::DY: return {&PlayerController::map_DY, &PlayerController::invert_DY};
  }
  // Reached by a value cast from outside the enumeration; setAxis tests for the null name.
  return {nullptr, nullptr};
}

KivoInput::PlayerController::EventFields KivoInput::PlayerController::eventFields(KivoButton button) {
  using P = PlayerController;
  switch (button) {
    case KivoButton::LT: return {&P::upEventLT, &P::downEventLT, &P::downStateLT};
    case KivoButton::RT: return {&P::upEventRT, &P::downEventRT, &P::downStateRT};
    case KivoButton::DU: return {&P::upEventDU, &P::downEventDU, &P::downStateDU};
    case KivoButton::DD: return {&P::upEventDD, &P::downEventDD, &P::downStateDD};
    case KivoButton::DL: return {&P::upEventDL, &P::downEventDL, &P::downStateDL};
    case KivoButton::DR: return {&P::upEventDR, &P::downEventDR, &P::downStateDR};
    default: return {nullptr, nullptr, nullptr};
  }
}

void KivoInput::PlayerController::setAxis(KivoAxis axis, std::string name, bool invert) {
  const auto fields = axisFields(axis);
  if (fields.name == nullptr) return;
  // The slot must be looked up before the name is moved away below. The enumeration's values 0 to
  // 7 serve as indices here, so their order and the array's size belong together.
  engineAxes[static_cast<std::size_t>(axis)] = {engine::EngineInput::axisSlot(name), invert};
  // A trigger mapped anew has not reported yet: the start flag was the pad's
  // that had the slot before, and would read a resting trigger as half pulled.
  if (axis == KivoAxis::LT) initAxisLT = false;
  if (axis == KivoAxis::RT) initAxisRT = false;
  this->*fields.name = std::move(name);
  this->*fields.invert = invert;
}

bool KivoInput::PlayerController::hasAxis(KivoAxis axis) const {
  const auto index = static_cast<std::size_t>(axis);
  // A negative value becomes a huge unsigned index, so one comparison covers both ends of the
  // range.
  return index < engineAxes.size() && engineAxes[index].slot >= 0;
}

float KivoInput::PlayerController::readAxis(KivoAxis axis) const {
  if (!hasAxis(axis)) return 0.0f;
  const EngineAxis& source = engineAxes[static_cast<std::size_t>(axis)];
  const float raw = engine::Engine::current().input().axisAt(source.slot);
  return source.invert ? -raw : raw;
}

// Events last from one scan to the next, so a second scan in the same frame would wipe a press
// before callers saw it. The held state comes from the Pressed query, which does not read the
// flags being written here.
void KivoInput::PlayerController::scanController() {
  static constexpr KivoButton scanned[] = {KivoButton::LT, KivoButton::RT, KivoButton::DU,
                                           KivoButton::DD, KivoButton::DR, KivoButton::DL};
  for (const KivoButton button : scanned) {
    const auto flags = eventFields(button);
    this->*flags.upEvent = false;
    this->*flags.downEvent = false;
  }
  for (const KivoButton button : scanned) {
    const auto flags = eventFields(button);
    // The slot's own player number: after the probe it may name another slot.
    const bool held = KivoInput::GetButton(button, ButtonAction::Pressed, player);
    // Held over three scans and then let go gives: down event, nothing, nothing, up event.
    if (held && !(this->*flags.downState)) {
      this->*flags.downEvent = true;
      this->*flags.downState = true;
    } else if (!held && this->*flags.downState) {
      this->*flags.upEvent = true;
      this->*flags.downState = false;
    }
  }
}

// Reading a trigger also records that it has moved, so this cannot be const. The first value other
// than 0 sets the flag, and it stays set until setAxis maps the trigger again.
float KivoInput::PlayerController::rangeMapTriggerAxis(float axisValue, KivoAxis triggerAxis) {
  if (axisValue != 0.0f) {
    if (triggerAxis == KivoAxis::LT) initAxisLT = true;
    if (triggerAxis == KivoAxis::RT) initAxisRT = true;
  }
  if (mapType != KivoMapType::Generic_ANDROID && mapType != KivoMapType::Broadcom_ANDROID) return axisValue;
  // These pads rest their trigger axes at -1 but report 0 until first touched.
  const bool started = triggerAxis == KivoAxis::LT ? initAxisLT : initAxisRT;
  // Maps -1 … 1 onto 0 … 1: -1 gives 0, 0 gives 0.5 and 1 gives 1. Without the flag, the 0 of an
  // untouched trigger would read as 0.5.
  return started ? (axisValue + 1.0f) * 0.5f : 0.0f;
}
