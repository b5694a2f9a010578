// Screen UI rectangles in pixels, and what the labels and images publish.
#include "engine/ui.h"

namespace engine {

// Places anchored rectangles in screen pixels and publishes the fields of elements, labels and
// images, each override running its base's first. On an 800 × 600 screen the default rectangle has
// its centre at (400, 300) and spans (320, 285) to (480, 315).
UiBounds uiBounds(const UiRect& rect, glm::vec2 screenSize) {
  const glm::vec2 centre = rect.anchor * screenSize + rect.offset;
  const glm::vec2 half = 0.5f * rect.size;
  return {centre - half, centre + half};
}

void UiElement::publishState(StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("anchor", rect.anchor);
  writer.field("offset", rect.offset);
  writer.field("size", rect.size);
}

void TextLabel::publishState(StateWriter& writer) const {
  UiElement::publishState(writer);
  writer.field("text", text);
  writer.field("color", color);
  writer.field("fontSize", fontSize);
  writer.field("alignment", alignment);
}

void UiImage::publishState(StateWriter& writer) const {
  UiElement::publishState(writer);
  writer.field("color", color);
  // Without a texture the name is published as an empty string.
  writer.field("texture", texture ? texture->name() : std::string());
}

}  // namespace engine
