// What the screen UI's labels and images publish.
#include "engine/ui.h"

namespace engine {

namespace {
void publishRect(StateWriter& writer, const UiRect& rect) {
  writer.field("anchor", rect.anchor);
  writer.field("offset", rect.offset);
  writer.field("size", rect.size);
}
}  // namespace

void TextLabel::publishState(StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("text", text);
  writer.field("color", color);
  writer.field("fontSize", fontSize);
  writer.field("alignment", alignment);
  publishRect(writer, rect);
}

void UiImage::publishState(StateWriter& writer) const {
  Component::publishState(writer);
  writer.field("color", color);
  writer.field("texture", texture ? texture->name() : std::string());
  publishRect(writer, rect);
}

}  // namespace engine
