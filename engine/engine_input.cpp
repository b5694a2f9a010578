// Latching of fed input into per-frame transitions, and the queries over it.
#include "engine/engine_input.h"


namespace engine {

namespace {

// Parses "Joy{n} Axis {k}"; false for any other text. On the hot path of
// every stick query, so it allocates nothing.
bool parseAxisName(std::string_view name, int& joystick, int& axis) {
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
  return readNumber(at, axis) && at == name.size();
}

}  // namespace

float EngineInput::joystickAxis(int joystick, int axis) const {
  if (joystick < 1 || joystick > MaxJoysticks || axis < 1 || axis > AxesPerJoystick) return 0.0f;
  return axes_[static_cast<size_t>((joystick - 1) * AxesPerJoystick + (axis - 1))];
}

float EngineInput::axisRaw(std::string_view name) const {
  int joystick = 0, axis = 0;
  if (!parseAxisName(name, joystick, axis)) return 0.0f;
  return joystickAxis(joystick, axis);
}

void EngineInput::setJoystickAxis(int joystick, int axis, float value) {
  if (joystick < 1 || joystick > MaxJoysticks || axis < 1 || axis > AxesPerJoystick) return;
  axes_[static_cast<size_t>((joystick - 1) * AxesPerJoystick + (axis - 1))] = value;
}

bool EngineInput::inSet(const std::unordered_set<int>& codes, int code, const std::unordered_set<int>* hidden) {
  auto holds = [&](int each) { return codes.count(each) != 0 && (hidden == nullptr || hidden->count(each) == 0); };
  if (holds(code)) return true;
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

void EngineInput::setKey(int code, bool pressed) {
  const bool wasHeld = held_.count(code) != 0;
  if (pressed == wasHeld) return;
  if (pressed) {
    held_.insert(code);
    pendingDown_.insert(code);
  } else {
    held_.erase(code);
    suppressed_.erase(code);
    pendingUp_.insert(code);
  }
}

void EngineInput::resetInputAxes() {
  axes_.fill(0.0f);
  suppressed_ = held_;
  downThisFrame_.clear();
  upThisFrame_.clear();
}

void EngineInput::beginFrame() {
  downThisFrame_.swap(pendingDown_);
  upThisFrame_.swap(pendingUp_);
  pendingDown_.clear();
  pendingUp_.clear();
  scrollThisFrame_ = scrollPending_;
  scrollPending_ = glm::vec2(0.0f);
}

}  // namespace engine
