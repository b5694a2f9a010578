// Latching of fed input into per-frame transitions, and the queries over it.
#include "engine/engine_input.h"

#include <cmath>

namespace engine {

namespace {

// Parses "Joy{n} Axis {k}"; false for any other text. On the hot path of
// every stick query, so it allocates nothing.
bool parseAxisName(std::string_view name, int& joystick, int& axis) {
  // Takes at most four digits, so the value stays at or below 9999 and cannot overflow. A fifth
  // digit is left at `at` and fails the match that follows: "Joy12345 Axis 1" reads 1234, then
  // finds "5 Axis" where " Axis " must stand.
  auto readNumber = [&](size_t& at, int& value) {
    const size_t start = at;
    value = 0;
    while (at < name.size() && name[at] >= '0' && name[at] <= '9' && at - start < 4) {
      value = value * 10 + (name[at] - '0');
      ++at;
    }
    return at > start;
  };
  constexpr std::string_view Prefix = "Joy", Middle = " Axis ";
  if (name.substr(0, Prefix.size()) != Prefix) return false;
  size_t at = Prefix.size();
  if (!readNumber(at, joystick)) return false;
  if (name.substr(at, Middle.size()) != Middle) return false;
  at += Middle.size();
  // The end check rejects trailing text, so "Joy1 Axis 2x" is no axis name.
  return readNumber(at, axis) && at == name.size();
}

}  // namespace

float EngineInput::joystickAxis(int joystick, int axis) const {
  if (joystick < 1 || joystick > MaxJoysticks || axis < 1 || axis > AxesPerJoystick) return 0.0f;
  return axes_[static_cast<size_t>((joystick - 1) * AxesPerJoystick + (axis - 1))];
}

// Gives the index into axes_ that joystickAxis computes, or -1 for a malformed name or a number
// out of range. Both numbers count from 1: "Joy2 Axis 3" gives AxesPerJoystick + 2.
int EngineInput::axisSlot(std::string_view name) {
  int joystick = 0, axis = 0;
  if (!parseAxisName(name, joystick, axis)) return -1;
  if (joystick < 1 || joystick > MaxJoysticks || axis < 1 || axis > AxesPerJoystick) return -1;
  return (joystick - 1) * AxesPerJoystick + (axis - 1);
}

float EngineInput::axisRaw(std::string_view name) const { return axisAt(axisSlot(name)); }

void EngineInput::setJoystickNames(std::vector<std::string> names) {
  if (names == joystickNames_) return;
  joystickNames_ = std::move(names);
  if (feedObserver_ != nullptr) feedObserver_->joystickNamesFed(joystickNames_);
}

void EngineInput::setJoystickAxis(int joystick, int axis, float value) {
  if (joystick < 1 || joystick > MaxJoysticks || axis < 1 || axis > AxesPerJoystick) return;
  if (!std::isfinite(value)) return;  // would stay in every reader's state
  float& stored = axes_[static_cast<size_t>((joystick - 1) * AxesPerJoystick + (axis - 1))];
  if (stored == value) return;
  stored = value;
  if (feedObserver_ != nullptr) feedObserver_->joystickAxisFed(joystick, axis, value);
}

void EngineInput::setMousePosition(glm::vec2 position) {
  if (position == mousePosition_) return;
  mousePosition_ = position;
  if (feedObserver_ != nullptr) feedObserver_->mouseMoved(position);
}

void EngineInput::addMouseScroll(glm::vec2 delta) {
  if (delta == glm::vec2(0.0f)) return;
  // Adds up, since several scroll events can arrive before beginFrame hands over the sum.
  scrollPending_ += delta;
  if (feedObserver_ != nullptr) feedObserver_->mouseScrolled(delta);
}

bool EngineInput::inSet(const KeySet& codes, int code, const KeySet* hidden) {
  if (code < 0 || code >= KeyCode::Count) return false;
  auto holds = [&](int each) {
    const auto bit = static_cast<size_t>(each);
    return codes[bit] && (hidden == nullptr || !(*hidden)[bit]);
  };
  if (holds(code)) return true;
  // Codes from JoystickButton0 up to the first button of joystick 1 mean that button on any
  // joystick; other codes have had their full answer above.
  if (code < KeyCode::JoystickButton0 || code >= KeyCode::joystickButton(1, 0)) return false;
  // Button b of any joystick.
  const int button = code - KeyCode::JoystickButton0;
  for (int joystick = 1; joystick <= KeyCode::MaxJoystick; ++joystick) {
    if (holds(KeyCode::joystickButton(joystick, button))) return true;
  }
  return false;
}

bool EngineInput::key(int code) const { return inSet(held_, code, &suppressed_); }
bool EngineInput::keyDown(int code) const { return inSet(downThisFrame_, code, nullptr); }
bool EngineInput::keyUp(int code) const { return inSet(upThisFrame_, code, nullptr); }
bool EngineInput::keyDownPending(int code) const { return inSet(pendingDown_, code, nullptr); }

void EngineInput::setKey(int code, bool pressed) {
  if (code < 0 || code >= KeyCode::Count) return;
  const auto bit = static_cast<size_t>(code);
  // A repeated press of a held key ends here, so it makes no second down transition.
  if (pressed == held_[bit]) return;
  held_[bit] = pressed;
  if (pressed) {
    // Down and up are kept apart from held_, so a tap that begins and ends between two frames
    // still shows both transitions in the next one, though key() is already false.
    pendingDown_[bit] = true;
  } else {
    // Letting go ends the suppression set by resetInputAxes, so the next press counts again.
    suppressed_[bit] = false;
    pendingUp_[bit] = true;
  }
  if (feedObserver_ != nullptr) feedObserver_->keyFed(code, pressed);
}

void EngineInput::resetInputAxes() {
  axes_.fill(0.0f);
  // Keys held now read as up in key() until released. held_ itself stays, so a repeated press is
  // not taken for a new one.
  suppressed_ = held_;
  downThisFrame_.reset();
  upThisFrame_.reset();
}

void EngineInput::typeCharacter(char32_t character) {
  typedPending_.push_back(character);
  if (feedObserver_ != nullptr) feedObserver_->characterTyped(character);
}

// Run once per frame: a second call would replace this frame's transitions, scroll and text with
// whatever came in since.
void EngineInput::beginFrame() {
  downThisFrame_ = pendingDown_;
  upThisFrame_ = pendingUp_;
  pendingDown_.reset();
  pendingUp_.reset();
  scrollThisFrame_ = scrollPending_;
  scrollPending_ = glm::vec2(0.0f);
  // After the swap the pending list holds the previous frame's characters, hence the clear; both
  // buffers keep their capacity.
  typedThisFrame_.swap(typedPending_);
  typedPending_.clear();
}

}  // namespace engine
