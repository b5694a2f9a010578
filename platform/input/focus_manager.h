// The focus map of a screen of buttons drawn with the immediate-mode GUI:
// which button has the focus and where each D-pad direction leads from it,
// and the drawing of such a button. Buttons are known by identity only.
#pragma once

#include <glm/vec4.hpp>
#include <string_view>
#include <unordered_map>

#include "engine/gui_layout.h"

namespace engine {
class Gui;
}

namespace focus {

// The identity of one on-screen button: the address of a token its owner keeps.
using ButtonIdentity = const void*;

// A button's identity, owned by whoever draws the button; never copied, so
// two buttons never share an identity.
struct ButtonToken {
  ButtonToken() = default;
  ButtonToken(const ButtonToken&) = delete;
  ButtonToken& operator=(const ButtonToken&) = delete;
  ButtonIdentity identity() const { return this; }
  char unused = 0;  // gives every token an address of its own
};

class FocusManager {
 public:
  struct ButtonMapping {
    ButtonIdentity Up = nullptr;
    ButtonIdentity Left = nullptr;
    ButtonIdentity Right = nullptr;
    ButtonIdentity Down = nullptr;
  };

  ButtonIdentity SelectedButton = nullptr;
  std::unordered_map<ButtonIdentity, ButtonMapping> Mappings;

  void FocusUp() { move(&ButtonMapping::Up); }
  void FocusDown() { move(&ButtonMapping::Down); }
  void FocusLeft() { move(&ButtonMapping::Left); }
  void FocusRight() { move(&ButtonMapping::Right); }
  void SetSelection(ButtonIdentity selection) {
    if (selection != nullptr) SelectedButton = selection;
  }

 private:
  void move(ButtonIdentity ButtonMapping::*direction) {
    if (SelectedButton == nullptr) return;
    auto found = Mappings.find(SelectedButton);
    if (found == Mappings.end() || found->second.*direction == nullptr) return;
    SelectedButton = found->second.*direction;
  }
};

// The focused button's background.
inline constexpr glm::vec4 FOCUSED_BACKGROUND{1.0f, 0.0f, 0.0f, 1.0f};

// Draws a button by the layout, on the red background while it is focused,
// then puts `background` back. True in the pass that sees it clicked.
bool drawButton(engine::Gui& gui, std::string_view caption, bool focused, glm::vec4 background,
                engine::GuiOptions options);

}  // namespace focus
