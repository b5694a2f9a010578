// The screen UI: text labels and images placed in screen pixels. A rectangle
// is anchored at a point of the screen (0 … 1 in x and y, origin bottom left)
// and offset from it in pixels; its pivot is its centre.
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

enum class TextAlignment { Left, Center, Right };

class TextLabel : public Component {
 public:
  std::string text;
  glm::vec4 color{1.0f};
  int fontSize = 24;
  TextAlignment alignment = TextAlignment::Center;
  UiRect rect;
  void publishState(StateWriter& writer) const override;
  std::shared_ptr<Component> clone() const override { return std::make_shared<TextLabel>(*this); }
};

class UiImage : public Component {
 public:
  glm::vec4 color{1.0f};  // alpha outside 0 … 1 is clamped when drawn
  std::shared_ptr<Texture2D> texture;  // none: a plain rectangle of the colour
  UiRect rect;
  void publishState(StateWriter& writer) const override;
  std::shared_ptr<Component> clone() const override { return std::make_shared<UiImage>(*this); }
};

}  // namespace engine
