// The screen UI: elements (text labels, images, selectables) placed in screen
// pixels. A rectangle is anchored at a point of the screen (0 … 1 in x and y,
// origin bottom left) and offset from it in pixels; its pivot is its centre.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/component.h"
#include "engine/texture.h"

namespace engine {

struct UiRect {
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 offset{0.0f};
  glm::vec2 size{160.0f, 30.0f};
};

struct UiBounds {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  bool contains(glm::vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
};

UiBounds uiBounds(const UiRect& rect, glm::vec2 screenSize);

// Anything of the screen UI with a rectangle; the pointer hits it unless
// raycastTarget is off. Later elements are drawn over earlier ones.
class UiElement : public Component {
 public:
  UiRect rect;
  bool raycastTarget = true;
  UiBounds bounds(glm::vec2 screenSize) const { return uiBounds(rect, screenSize); }
  void publishState(StateWriter& writer) const override;
};

enum class TextAlignment { Left, Center, Right };

class TextLabel : public UiElement {
 public:
  std::string text;
  glm::vec4 color{1.0f};
  int fontSize = 24;
  TextAlignment alignment = TextAlignment::Center;
  void publishState(StateWriter& writer) const override;
  std::shared_ptr<Component> clone() const override { return copyOf(*this); }
};

class UiImage : public UiElement {
 public:
  glm::vec4 color{1.0f};  // alpha outside 0 … 1 is clamped when drawn
  std::shared_ptr<Texture2D> texture;  // none: a plain rectangle of the colour
  void publishState(StateWriter& writer) const override;
  std::shared_ptr<Component> clone() const override { return copyOf(*this); }
};

}  // namespace engine
