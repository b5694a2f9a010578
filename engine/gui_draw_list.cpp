// The GUI's draw list.
#include "engine/gui_draw_list.h"

namespace engine {

const GuiDrawCommand* GuiDrawList::findText(std::string_view text) const {
  for (const GuiDrawCommand& command : commands()) {
    if (command.kind == GuiDrawCommand::Kind::Text && command.text == text) return &command;
  }
  return nullptr;
}

GuiDrawCommand& GuiDrawList::add(GuiDrawCommand::Kind kind) {
  // Entries past used_ are left over from earlier frames, so the vector grows only when none
  // remains. Growing can move the entries, so a reference or pointer from an earlier call must not
  // be kept across add.
  if (used_ == commands_.size()) commands_.emplace_back();
  GuiDrawCommand& command = commands_[used_++];
  command.kind = kind;
  command.texture.reset();
  command.text.clear();
  command.fontSize = 0;
  command.padding = glm::vec2(0.0f);
  command.alignment = GuiAlignment::MiddleLeft;
  command.color = glm::vec4(1.0f);
  return command;
}

}  // namespace engine
