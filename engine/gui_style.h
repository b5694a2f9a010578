// How the immediate-mode GUI looks: a style per kind of control (font size,
// text colour and background per state, alignment, padding, margin, sizing)
// and the skin that gathers them. Knows nothing of drawing.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/texture.h"

namespace engine {

// Where content sits inside a control.
enum class GuiAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct GuiStyleState {
  std::shared_ptr<Texture2D> background;  // none: nothing is drawn behind the content
  glm::vec4 textColor{0.9f, 0.9f, 0.9f, 1.0f};
};

struct GuiStyle {
  GuiStyleState normal;
  GuiStyleState hover;    // the pointer is over the control
  GuiStyleState active;   // held down by the pointer
  GuiStyleState focused;  // the text field that takes the keyboard
  int fontSize = 16;
  GuiAlignment alignment = GuiAlignment::MiddleLeft;
  glm::vec2 padding{2.0f, 2.0f};  // content inset, per side (x: left and right, y: top and bottom)
  float margin = 4.0f;            // room kept to the neighbours in a layout group
  float fixedWidth = 0.0f;        // 0: as wide as the content
  float fixedHeight = 0.0f;       // 0: as high as the content
  bool stretchWidth = true;       // grows to the room a layout group offers
  bool stretchHeight = false;
};

struct GuiSkin {
  GuiStyle label;
  GuiStyle button;
  GuiStyle box;
  GuiStyle textField;
  GuiStyle horizontalSlider;       // the track
  GuiStyle horizontalSliderThumb;  // the knob; its fixed width and height give its size

  // The engine's own look: light text, grey buttons, dark boxes and fields.
  static const GuiSkin& standard();
};

// A texture of one colour, 1 × 1, for backgrounds.
std::shared_ptr<Texture2D> plainTexture(glm::vec4 color);

}  // namespace engine
