// The engine's own input: joystick names, named raw joystick axes, key codes
// (keyboard, mouse buttons, joystick buttons), the mouse, and the reset of all
// input to neutral. A host (tests, the window, scripts) feeds it between frames;
// transitions latched at the start of a frame last exactly that frame.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// Key codes. Keyboard keys use their character codes (Return 13, Escape 27,
// Space 32, 'a' 97 …); the named ones below cover the rest we use.
namespace KeyCode {
inline constexpr int None = 0;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int UpArrow = 273;
inline constexpr int DownArrow = 274;
inline constexpr int RightArrow = 275;
inline constexpr int LeftArrow = 276;
inline constexpr int F1 = 282;  // F1 … F15 follow in order
inline constexpr int RightShift = 303;
inline constexpr int LeftShift = 304;
inline constexpr int RightControl = 305;
inline constexpr int LeftControl = 306;
inline constexpr int RightAlt = 307;
inline constexpr int LeftAlt = 308;
inline constexpr int Mouse0 = 323;  // mouse button b is Mouse0 + b, b in 0 … 6
inline constexpr int JoystickButton0 = 330;  // any joystick
inline constexpr int JoystickButtonsPerJoystick = 20;
inline constexpr int MaxJoystick = 16;
// Codes from 0 up to this bound are kept; setting any other code does nothing.
inline constexpr int Count = 1024;

// Button b (0 … 19) of joystick n (1 … 16); n = 0 means any joystick.
constexpr int joystickButton(int joystick, int button) {
  return JoystickButton0 + JoystickButtonsPerJoystick * joystick + button;
}
}  // namespace KeyCode

// Sees every change fed into the engine input, in feeding order (a recorder
// of runs, for one); feeds that change nothing are not reported.
class InputFeedObserver {
 public:
  virtual ~InputFeedObserver() = default;
  virtual void joystickNamesFed(const std::vector<std::string>& names) = 0;
  virtual void joystickAxisFed(int joystick, int axis, float value) = 0;
  virtual void keyFed(int code, bool pressed) = 0;
  virtual void mouseMoved(glm::vec2 position) = 0;
  virtual void mouseScrolled(glm::vec2 delta) = 0;
  virtual void characterTyped(char32_t character) = 0;
};

class EngineInput {
 public:
  static constexpr int MaxJoysticks = 10;  // joysticks with named axes
  static constexpr int AxesPerJoystick = 8;

  // --- queries (what components read) ---
  // Position i is joystick i + 1; an empty name is a slot whose device left.
  const std::vector<std::string>& joystickNames() const { return joystickNames_; }
  // "Joy{n} Axis {k}" with n in 1 … 10 and k in 1 … 8; other names read 0.
  float axisRaw(std::string_view name) const;
  float joystickAxis(int joystick, int axis) const;
  // The same reads with the name parsed once: the slot of a named axis, or -1
  // for any other text, and the value at a slot (0 for -1).
  static int axisSlot(std::string_view name);
  float axisAt(int slot) const { return slot >= 0 ? axes_[static_cast<size_t>(slot)] : 0.0f; }
  bool key(int code) const;      // held
  bool keyDown(int code) const;  // went down this frame
  bool keyUp(int code) const;    // went up this frame
  // Went down since this frame began: fed, to become the next frame's
  // transition. Lets a host see a tap that was released before the next frame.
  bool keyDownPending(int code) const;
  glm::vec2 mousePosition() const { return mousePosition_; }
  glm::vec2 mouseScrollDelta() const { return scrollThisFrame_; }
  bool mousePresent() const { return mousePresent_; }
  bool mouseButton(int button) const { return key(KeyCode::Mouse0 + button); }
  bool mouseButtonDown(int button) const { return keyDown(KeyCode::Mouse0 + button); }
  bool mouseButtonUp(int button) const { return keyUp(KeyCode::Mouse0 + button); }
  // The characters typed in the last frame, in order; '\b' is an erase.
  const std::u32string& typedCharacters() const { return typedThisFrame_; }
  // Every axis reads 0 and every held key reads released until pressed again.
  void resetInputAxes();

  // --- feeding (hosts and tests) ---
  void setJoystickNames(std::vector<std::string> names);
  // A value that is not finite is ignored: the axis keeps its value.
  void setJoystickAxis(int joystick, int axis, float value);
  // Any key code, including joystick button codes of a numbered joystick.
  void setKey(int code, bool pressed);
  void setMousePosition(glm::vec2 position);
  void addMouseScroll(glm::vec2 delta);
  void setMousePresent(bool present) { mousePresent_ = present; }
  // Not owned; null stops the reports.
  void setFeedObserver(InputFeedObserver* observer) { feedObserver_ = observer; }
  // A character of the window's text input ('\b' erases), for the GUI's text fields.
  void typeCharacter(char32_t character);

  // Called by the engine at the start of each frame: the transitions fed since
  // the last frame become this frame's.
  void beginFrame();

 private:
  // One bit per key code: reads are a bit test, a frame start a copy.
  using KeySet = std::bitset<KeyCode::Count>;
  // The code is in the set (and not hidden); a code of "any joystick" asks every joystick.
  static bool inSet(const KeySet& codes, int code, const KeySet* hidden);

  std::vector<std::string> joystickNames_;
  std::array<float, MaxJoysticks * AxesPerJoystick> axes_{};
  KeySet held_;
  KeySet pendingDown_, pendingUp_;
  KeySet downThisFrame_, upThisFrame_;
  KeySet suppressed_;  // held keys hidden by resetInputAxes
  glm::vec2 mousePosition_{0.0f};
  glm::vec2 scrollPending_{0.0f}, scrollThisFrame_{0.0f};
  std::u32string typedPending_, typedThisFrame_;
  bool mousePresent_ = true;
  InputFeedObserver* feedObserver_ = nullptr;
};

}  // namespace engine
