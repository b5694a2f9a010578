// How much room a text takes in the GUI. The engine alone estimates it from
// the font size; a renderer plugs in its font's real metrics, so layout and
// drawing agree.
#pragma once

#include <glm/vec2.hpp>
#include <string_view>

namespace engine {

class GuiTextMeasure {
 public:
  virtual ~GuiTextMeasure() = default;
  // Width of the widest line and height of all lines ('\n' breaks lines) of UTF-8 text.
  virtual glm::vec2 size(std::string_view text, int fontSize) = 0;
};

// Every character 0.55 of the font size wide, lines 1.25 of it high.
class EstimatedTextMeasure final : public GuiTextMeasure {
 public:
  glm::vec2 size(std::string_view text, int fontSize) override;
};

}  // namespace engine
