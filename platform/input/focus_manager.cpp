// Drawing a button of a focus map.
#include "platform/input/focus_manager.h"

#include "engine/gui.h"

namespace focus {

bool drawButton(engine::Gui& gui, std::string_view caption, bool focused, glm::vec4 background,
                engine::GuiOptions options) {
  if (focused) gui.backgroundColor = FOCUSED_BACKGROUND;
  const bool clicked = gui.button(caption, options);
  gui.backgroundColor = background;
  return clicked;
}

}  // namespace focus
