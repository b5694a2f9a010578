// The GUI's text measure from the renderer's font, so the GUI lays text out
// in exactly the room the renderer draws it in.
#pragma once

#include <memory>

#include "engine/gui_text_measure.h"
#include "engine/render/font_atlas.h"

namespace engine::render {

class FontTextMeasure final : public GuiTextMeasure {
 public:
  explicit FontTextMeasure(std::shared_ptr<FontAtlas> atlas) : atlas_(std::move(atlas)) {}
  glm::vec2 size(std::string_view text, int fontSize) override;

 private:
  std::shared_ptr<FontAtlas> atlas_;
};

}  // namespace engine::render
