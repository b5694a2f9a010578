// What one repaint of the immediate-mode GUI asks to be drawn, in order (later
// on top), in screen pixels from the top left: quads (a texture tinted, or a
// plain colour) and text. The renderer draws it; tests read it back.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/gui_style.h"
#include "engine/texture.h"

namespace engine {

// A rectangle of the GUI: x and y of its top left corner, y running down.
struct GuiRect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 center() const { return {x + 0.5f * width, y + 0.5f * height}; }
  bool contains(glm::vec2 point) const { return point.x >= x && point.x < xMax() && point.y >= y && point.y < yMax(); }
  bool operator==(const GuiRect&) const = default;
};

struct GuiDrawCommand {
  enum class Kind { Quad, Text };
  Kind kind = Kind::Quad;
  GuiRect rect;  // the control's rectangle
  glm::vec4 color{1.0f};
  std::shared_ptr<Texture2D> texture;  // quads: none draws the plain colour
  // Text only: the UTF-8 text placed in the rectangle less the padding.
  std::string text;
  int fontSize = 0;
  GuiAlignment alignment = GuiAlignment::MiddleLeft;
  glm::vec2 padding{0.0f};
};

class GuiDrawList {
 public:
  std::span<const GuiDrawCommand> commands() const { return {commands_.data(), used_}; }
  // The first text command showing exactly this text; null when there is none.
  const GuiDrawCommand* findText(std::string_view text) const;

  void clear() { used_ = 0; }
  // A fresh command at the end; entries are reused from frame to frame so
  // steady frames allocate nothing.
  GuiDrawCommand& add(GuiDrawCommand::Kind kind);

 private:
  std::vector<GuiDrawCommand> commands_;
  size_t used_ = 0;
};

}  // namespace engine
